/*
 * Turns a camera pose into the matrices the renderer draws with, and uses their product to carry a
 * world point to pixels.
 */
#include "render/CameraView.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace Cradlewick::Render {

CameraView CameraView::FromPose(const Engine::CameraPose& pose, const Vec2& viewport) {
    CameraView view;
    const Mat4 cameraToWorld = glm::translate(Mat4{1.0f}, pose.position) * glm::mat4_cast(pose.rotation);
    view.view = glm::inverse(cameraToWorld);
    const float aspect = viewport.x / viewport.y;
    // At 390 x 844 the aspect is about 0.462, so a vertical 60 degrees widens to about 70.
    float fieldOfView = glm::radians(pose.fieldOfView);
    // Narrower than the window the level was framed for: the same width of the world, more of its depth.
    if (aspect < kFramedAspect) fieldOfView = 2.0f * std::atan(std::tan(fieldOfView * 0.5f) * kFramedAspect / aspect);
    view.projection = glm::perspectiveLH_NO(fieldOfView, aspect, kNear, kFar);
    view.viewProjection = view.projection * view.view;
    view.position = pose.position;
    view.viewport = viewport;
    return view;
}

std::optional<Vec2> CameraView::WorldToScreen(const Vec3& world) const {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    // With this projection w is the depth along the view axis, so the test also keeps the division
    // below away from zero.
    if (clip.w < kNear) return std::nullopt;
    const Vec2 ndc = Vec2{clip.x, clip.y} / clip.w;
    return (ndc * 0.5f + 0.5f) * viewport;
}

}  // namespace Cradlewick::Render
