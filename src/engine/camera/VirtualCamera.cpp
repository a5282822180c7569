#include "engine/camera/VirtualCamera.h"

namespace Engine {

Vec3 VirtualCamera::DesiredPosition() const {
    if (const Transform* target = _follow.Get()) return target->Position() + _followOffset;
    return GetTransform().Position();
}

Quat VirtualCamera::DesiredRotation() const {
    if (const Transform* target = _lookAt.Get()) {
        const Vec3 forward = target->Position() - DesiredPosition();
        if (glm::dot(forward, forward) > 1e-12f) return LookRotation(forward, Vec3s::Up);
    }
    return GetTransform().Rotation();
}

}  // namespace Engine
