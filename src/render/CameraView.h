#pragma once
// CameraView: how the renderer sees the world from a camera pose, and the one place where the engine's
// axes meet the screen's.
//
// The engine is left-handed (x right, y up, z forward); a camera looks along its local +z with +y up.
// The projection is a left-handed one (z forward into the screen, OpenGL's -1..1 depth), so no axis is
// mirrored between the world and the screen: the world's x right stays the screen's right for a camera
// looking along +z, and meshes keep their winding (outward normals give clockwise triangles on screen,
// which the renderer declares as its front faces).
//
// Screen points are pixels of the drawable with the origin at the bottom left and y up, the same
// convention as Engine::InputSource.
#include <optional>

#include "engine/camera/CameraPose.h"
#include "engine/core/Math.h"

namespace Cradlewick::Render {

using Engine::Mat4;
using Engine::Vec2;
using Engine::Vec3;

struct CameraView {
    static constexpr float kNear = 0.3f;
    static constexpr float kFar = 300.0f;
    // The pose's field of view is vertical, for screens as wide as the 540 x 960 window or wider. On a
    // narrower one (a phone's 390 x 844) the horizontal field of view of 540 x 960 is kept instead, so
    // the sides of the floor (its outer buy zones) stay on the screen.
    static constexpr float kFramedAspect = 540.0f / 960.0f;

    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Mat4 viewProjection{1.0f};
    Vec3 position{0.0f};
    Vec2 viewport{1.0f, 1.0f};  // drawable size, pixels

    // `viewport` must be positive in both axes.
    static CameraView FromPose(const Engine::CameraPose& pose, const Vec2& viewport);

    // The screen point of `world`, or nothing when it lies behind the camera or nearer than kNear.
    // Points outside the viewport are returned too (off-screen coordinates).
    std::optional<Vec2> WorldToScreen(const Vec3& world) const;
};

}  // namespace Cradlewick::Render
