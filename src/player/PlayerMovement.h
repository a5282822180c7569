#pragma once
// PlayerMovement: walks the player. Move sets the rigid body's velocity from a ground-plane direction
// (length = stick deflection, 0 to 1) scaled by the speed and the player-speed upgrade rate, and turns
// the visible model toward it; the body's own object never turns. IsMoving tells the buy zones whether
// the player stands still this frame.
//
// The velocity is set in the frame update and integrated by the physics in the fixed steps of the
// following frame, until the next update sets it again. A mother who could not step aside at the last
// navigation step (the NavBlocker on this object lists her) stops the player: the velocity loses its
// component toward her. The blocker is told the velocity, so the mothers step aside for where the player is
// going, not where he went. Move needs the Rigidbody on this object (looked up on creation) and the
// scene's _playerModel and _animation; Stop is safe also when they are gone (scene teardown). Called by
// JoystickInput every frame.
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "model/IModificationListener.h"

namespace Engine {
class NavBlocker;
class Rigidbody;
}
class PlayerAnimation;

class PlayerMovement : public Engine::Component, public Cradlewick::Model::IModificationListener<float> {
public:
    // `direction`: world vector on the ground plane (y = 0), length 0 to 1.
    void Move(const Engine::Vec3& direction);
    void Stop();
    bool IsMoving() const { return _isMoving; }

    // The player-speed track's value (1, 1.1, ...); used from the next Move on.
    void OnModificationUpdate(float value) override { _speedRate = value; }
    float SpeedRate() const { return _speedRate; }

    // Scene settings.
    Engine::Ref<PlayerAnimation> _animation;
    Engine::Ref<Engine::Transform> _playerModel;
    float _speed = 0.0f;  // metres per second at full deflection, before the upgrade rate

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<Engine::NavBlocker> _blocker;  // none: nothing stops it
    float _speedRate = 1.0f;
    bool _isMoving = false;
};
