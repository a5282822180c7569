/*
 * Applies a direction to the model, the body and the animation together, and Stop resets the last
 * two.
 */
#include "player/PlayerMovement.h"

#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody.h"
#include "player/PlayerAnimation.h"

void PlayerMovement::OnCreate() { _rigidbody = GetComponent<Engine::Rigidbody>(); }

void PlayerMovement::Move(const Engine::Vec3& direction) {
    Engine::Transform& model = *_playerModel;
    // The target is a point one direction ahead, so a zero direction gives nothing to face;
    // JoystickInput calls Stop instead.
    model.LookAt(model.Position() + direction, Engine::Vec3s::Up);
    // Deflection 0.5, speed 4 and rate 1.1 give 2.2 m/s.
    _rigidbody->SetVelocity(direction * _speed * _speedRate);
    _animation->SetSpeed(glm::length(direction));
    _isMoving = true;
}

void PlayerMovement::Stop() {
    // At scene teardown the body may have gone first.
    if (Engine::Rigidbody* body = _rigidbody.Get()) body->SetVelocity(Engine::Vec3s::Zero);
    if (PlayerAnimation* animation = _animation.Get()) animation->SetSpeed(0.0f);
    _isMoving = false;
}
