#include "player/PlayerMovement.h"

#include <glm/geometric.hpp>

#include "engine/nav/NavBlocker.h"
#include "engine/physics/Rigidbody.h"
#include "player/PlayerAnimation.h"

namespace {

// `velocity` without its component toward any of the mothers who could not step aside (pinned against a
// wall or furniture), so the player stops at her instead of walking into her; between two of them,
// nothing is left.
Engine::Vec3 StoppedBy(const std::vector<Engine::NavBlocker::Holdout>& holdouts, const Engine::Vec3& from,
                       Engine::Vec3 velocity) {
    auto toward = [&](const Engine::NavBlocker::Holdout& holdout) {
        Engine::Vec3 d = holdout.position - from;
        d.y = 0.0f;
        const float length = glm::length(d);
        return length > 1e-6f ? d / length : Engine::Vec3{0.0f};
    };
    for (const auto& holdout : holdouts) {
        const Engine::Vec3 n = toward(holdout);
        if (const float into = glm::dot(velocity, n); into > 0.0f) velocity -= into * n;
    }
    for (const auto& holdout : holdouts)
        if (glm::dot(velocity, toward(holdout)) > 1e-6f) return Engine::Vec3{0.0f};
    return velocity;
}

}  // namespace

void PlayerMovement::OnCreate() {
    _rigidbody = GetComponent<Engine::Rigidbody>();
    _blocker = GetComponent<Engine::NavBlocker>();
}

void PlayerMovement::Move(const Engine::Vec3& direction) {
    Engine::Transform& model = *_playerModel;
    model.LookAt(model.Position() + direction, Engine::Vec3s::Up);
    Engine::Vec3 velocity = direction * _speed * _speedRate;
    if (Engine::NavBlocker* blocker = _blocker.Get()) {
        velocity = StoppedBy(blocker->Unyielding(), GetTransform().Position(), velocity);
        blocker->SetHeading(velocity);
    }
    _rigidbody->SetVelocity(velocity);
    _animation->SetSpeed(glm::length(direction));
    _isMoving = true;
}

void PlayerMovement::Stop() {
    // At scene teardown the body may have gone first.
    if (Engine::Rigidbody* body = _rigidbody.Get()) body->SetVelocity(Engine::Vec3s::Zero);
    if (Engine::NavBlocker* blocker = _blocker.Get()) blocker->SetHeading(Engine::Vec3s::Zero);
    if (PlayerAnimation* animation = _animation.Get()) animation->SetSpeed(0.0f);
    _isMoving = false;
}
