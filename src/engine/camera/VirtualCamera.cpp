#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cstring>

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

void VirtualCamera::Place() {
    Transform& transform = GetTransform();
    const Transform* follow = _follow.Get();
    const Transform* lookAt = _lookAt.Get();
    const std::uint32_t followChanges = follow ? follow->ChangeCount() : 0;
    const std::uint32_t lookAtChanges = lookAt ? lookAt->ChangeCount() : 0;
    const std::uint32_t ownChanges = transform.ChangeCount();
    if (_placedStill && _placedFrom.follow == _follow && _placedFrom.followChanges == followChanges &&
        _placedFrom.lookAt == _lookAt && _placedFrom.lookAtChanges == lookAtChanges &&
        std::memcmp(&_placedFrom.followOffset, &_followOffset, sizeof(Vec3)) == 0 && _placedFrom.ownChanges == ownChanges)
        return;
    const CameraPose pose = DesiredPose();
    transform.SetPosition(pose.position);
    transform.SetRotation(pose.rotation);
    _placedStill = transform.ChangeCount() == ownChanges;
    _placedFrom = PlacedFrom{_follow, followChanges, _lookAt, lookAtChanges, _followOffset, ownChanges};
}

}  // namespace Engine
