#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/World.h"

namespace Engine {

namespace {
// One list per world, kept by the cameras as they switch on and off (main thread only). A world's list
// is dropped when its last camera leaves, which its scene's unloading guarantees before the world goes.
std::unordered_map<const World*, std::vector<VirtualCamera*>>& Lists() {
    static std::unordered_map<const World*, std::vector<VirtualCamera*>> lists;
    return lists;
}
std::uint64_t nextActivation = 1;
}  // namespace

VirtualCamera::~VirtualCamera() { Leave(); }

const std::vector<VirtualCamera*>& VirtualCamera::ActiveCameras(const World& world) {
    static const std::vector<VirtualCamera*> none;
    const auto& lists = Lists();
    const auto it = lists.find(&world);
    return it == lists.end() ? none : it->second;
}

void VirtualCamera::OnEnable() {
    Leave();
    _activation = nextActivation++;
    _listedIn = &GetWorld();
    Lists()[_listedIn].push_back(this);
}

void VirtualCamera::OnDisable() { Leave(); }

void VirtualCamera::Leave() {
    if (!_listedIn) return;
    auto& lists = Lists();
    if (const auto it = lists.find(_listedIn); it != lists.end()) {
        std::erase(it->second, this);
        if (it->second.empty()) lists.erase(it);
    }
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
