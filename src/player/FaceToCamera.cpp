#include "player/FaceToCamera.h"

#include <cstring>

#include "engine/camera/Camera.h"
#include "engine/core/Math.h"

namespace {
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void FaceToCamera::OnCreate() {
    Engine::Camera* camera = Engine::Camera::Main(GetWorld());
    _camera = camera ? &camera->GetTransform() : nullptr;
}

void FaceToCamera::OnUpdate(float) {
    const Engine::Transform* camera = _camera.Get();
    if (!camera) return;
    Engine::Transform& transform = GetTransform();
    const Engine::Vec3 forward = camera->Forward();
    const Engine::Transform* parent = transform.Parent();
    const Engine::Quat parentRotation = parent ? parent->Rotation() : Engine::kIdentityRotation;
    // The local rotation follows from these alone: while they hold (the camera keeps its heading for
    // long stretches), the one worked out last time is put back.
    if (_facing && SameBits(forward, _facing->cameraForward) && parent == _facing->parent &&
        SameBits(parentRotation, _facing->parentRotation) && _xRotate == _facing->xRotate) {
        transform.SetLocalRotation(_facing->local);
        return;
    }
    transform.SetRotation(Engine::LookRotation(forward, Engine::Vec3s::Up));
    if (!_xRotate) {
        const Engine::Vec3 euler = transform.LocalEulerAngles();
        transform.SetLocalEulerAngles(Engine::Vec3{0.0f, euler.y, euler.z});
    }
    _facing = Facing{forward, parent, parentRotation, _xRotate, transform.LocalRotation()};
}
