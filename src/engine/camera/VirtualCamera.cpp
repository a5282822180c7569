#include "engine/camera/VirtualCamera.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {

// The world's active cameras and its activation count (a world service, main thread only): counted per
// world, so two worlds built the same way number their cameras alike and pick the same one.
struct VirtualCamera::ActiveList {
    std::vector<VirtualCamera*> cameras;
    std::uint64_t nextActivation = 1;
};

VirtualCamera::~VirtualCamera() { Leave(); }

const std::vector<VirtualCamera*>& VirtualCamera::ActiveCameras(const World& world) {
    static const std::vector<VirtualCamera*> none;
    const ActiveList* list = world.FindService<ActiveList>();
    return list ? list->cameras : none;
}

void VirtualCamera::OnEnable() {
    Leave();
    _listedIn = &GetWorld().Service<ActiveList>();
    _activation = _listedIn->nextActivation++;
    _listedIn->cameras.push_back(this);
}

void VirtualCamera::OnDisable() { Leave(); }

// The world's services outlive its objects, so the list is there for every camera that leaves it.
void VirtualCamera::Leave() {
    if (!_listedIn) return;
    std::erase(_listedIn->cameras, this);
    _listedIn = nullptr;
    _activation = 0;
}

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
