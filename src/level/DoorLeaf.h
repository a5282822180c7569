#pragma once
// DoorLeaf: swings a door's leaf as its animator is told. The door zone sets the animator triggers
// "Open" and "Close"; this plays them (consuming them, as an animator's state machine would) by turning
// the leaf to _openAngle degrees about its hinge, or back to 0, over _swingDuration seconds.
#include "base/Ref.h"
#include "engine/core/Component.h"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine

namespace Cradlewick::Level {

class DoorLeaf final : public Engine::Component {
public:
    bool IsOpen() const { return _open; }

    // Scene settings.
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Transform> _hinge;
    float _openAngle = 90.0f;
    float _swingDuration = 0.35f;

protected:
    // After the updates and routines, so a trigger set this frame swings this frame.
    void OnLateUpdate(float deltaTime) override;

private:
    bool _open = false;
};

}  // namespace Cradlewick::Level
