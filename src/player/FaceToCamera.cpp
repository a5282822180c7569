/*
 * Aligns this object with the main camera's forward axis on each update, using a transform looked
 * up once at creation, so a camera that becomes main later is not picked up.
 */
#include "player/FaceToCamera.h"

#include "engine/camera/Camera.h"
#include "engine/core/Math.h"

void FaceToCamera::OnCreate() {
    Engine::Camera* camera = Engine::Camera::Main(GetWorld());
    _camera = camera ? &camera->GetTransform() : nullptr;
}

void FaceToCamera::OnUpdate(float) {
    const Engine::Transform* camera = _camera.Get();
    if (!camera) return;
    Engine::Transform& transform = GetTransform();
    transform.SetRotation(Engine::LookRotation(camera->Forward(), Engine::Vec3s::Up));
    if (!_xRotate) {
        const Engine::Vec3 euler = transform.LocalEulerAngles();
        // Zeroes only the pitch, keeping yaw and roll.
        transform.SetLocalEulerAngles(Engine::Vec3{0.0f, euler.y, euler.z});
    }
}
