#pragma once
// VirtualCamera: one candidate view. The camera brain (CameraBrain) makes the highest-priority active
// camera live and blends the real camera to it; a virtual camera only holds its wishes:
//  - Priority: higher wins; on a tie the most recently activated wins (the brain tracks activation);
//  - an optional follow target: the camera's position is the target's position plus FollowOffset
//    (world axes), updated by the brain after the frame's late updates;
//  - its rotation is its transform's rotation (scene data), unless LookAt is set.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Engine {

class VirtualCamera : public Component {
public:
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
};

}  // namespace Engine
