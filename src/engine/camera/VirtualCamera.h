#pragma once
// VirtualCamera: one candidate view. The camera brain (CameraBrain) makes the highest-priority active
// camera live and blends the real camera to it; a virtual camera only holds its wishes:
//  - Priority: higher wins; on a tie the most recently activated wins (ActivationOrder);
//  - an optional follow target: the camera's position is the target's position plus _followOffset
//    (world axes); the brain puts it there when it evaluates, after the frame;
//  - its rotation is its transform's rotation (scene data), unless _lookAt is set, when it looks at that
//    target's position from where it stands.
// A camera takes part while it is enabled and its object active; the world's taking part cameras are
// listed (ActiveCameras, a service of the world) so the brain need not search the scene.
#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Engine {

class World;

class VirtualCamera : public Component {
public:
    ~VirtualCamera() override;

    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    // Scene settings.
    int _priority = 10;
    Ref<Transform> _follow;
    Vec3 _followOffset{0.0f};
    Ref<Transform> _lookAt;
    float _fieldOfView = 40.0f;  // vertical, degrees

    // Where this camera wants the real camera to be now.
    Vec3 DesiredPosition() const;
    Quat DesiredRotation() const;
    CameraPose DesiredPose() const { return {DesiredPosition(), DesiredRotation(), _fieldOfView}; }
    // Puts its transform at the desired pose (the brain does, for every active camera). Skipped while
    // nothing the pose is made of changed since a placement that left the transform as it was: the same
    // inputs would make the same pose and the same placement, again changing nothing.
    void Place();

    // Grows each time a camera of this world becomes active; 0 while this one is not active.
    std::uint64_t ActivationOrder() const { return _activation; }
    // The active cameras of `world`, in activation order. Valid until a camera is switched on or off.
    static const std::vector<VirtualCamera*>& ActiveCameras(const World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ActiveList;
    void Leave();

    std::uint64_t _activation = 0;
    ActiveList* _listedIn = nullptr;

    // What the last placement was made of.
    struct PlacedFrom {
        Ref<Transform> follow;
        std::uint32_t followChanges = 0;
        Ref<Transform> lookAt;
        std::uint32_t lookAtChanges = 0;
        Vec3 followOffset{0.0f};
        std::uint32_t ownChanges = 0;
    };
    PlacedFrom _placedFrom;
    bool _placedStill = false;  // that placement changed nothing
};

}  // namespace Engine
