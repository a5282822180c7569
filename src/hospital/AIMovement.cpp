#include "hospital/AIMovement.h"

#include <limits>

#include <glm/geometric.hpp>

#include "base/Errors.h"
#include "engine/nav/NavAgent.h"

void AIMovement::OnCreate() {
    _agent = GetComponent<Engine::NavAgent>();
    if (!_agent) throw Cradlewick::Model::InvalidOperationError("AIMovement needs a NavAgent on its object");
    // Nothing to check until the first Move.
    SetEnabled(false);
    _completed = false;
    _agent->SetSpeed(_speedRate * Speed);
}

AIMovement& AIMovement::Move(const Engine::Vec3& target) {
    _completed = false;
    // Drops the old path first, so its corners and remaining distance cannot pass for an arrival
    // at the new target.
    _agent->ResetPath();
    _agent->SetDestination(target);
    SetEnabled(true);
    return *this;
}

AIMovement& AIMovement::OnComplete(std::function<void()> action) {
    _completeAction = std::move(action);
    return *this;
}

void AIMovement::OnUpdate(float) {
    const Engine::NavAgent& agent = *_agent;
    if (agent.PathPending() || agent.PathStatus() == Engine::NavPathStatus::Invalid) return;
    // The smallest positive float: with a stopping distance of 0 only a remaining distance of exactly 0
    // arrives. Without corners the remaining distance is infinite.
    if (!agent.RemainingDistanceBelow(agent.StoppingDistance() + std::numeric_limits<float>::denorm_min())) return;
    // Run a copy: the action may store another one (which the clearing below then drops) while it runs.
    if (_completeAction) {
        const std::function<void()> action = _completeAction;
        action();
    }
    _completeAction = nullptr;
    _completed = true;
    SetEnabled(false);
}

float AIMovement::NormalizedSpeed() const {
    const Engine::NavAgent* agent = _agent.Get();
    const float speed = agent ? agent->Speed() : 0.0f;
    if (!agent || speed <= 0.0f) return 0.0f;
    // Off the mesh (lying in a bed) she has no velocity: asked first, it spares the crowd's lookup.
    if (!agent->IsOnNavMesh()) return 0.0f / speed;
    const Engine::Vec3 velocity = agent->Velocity();
    // Most mothers stand (or lie) still: the length of a zero velocity is 0, without the square root.
    if (velocity == Engine::Vec3s::Zero) return 0.0f / speed;
    return glm::length(velocity) / speed;
}

// Switches the agent, not this component's arrival check.
void AIMovement::Enable() { _agent->SetEnabled(true); }

void AIMovement::Disable() { _agent->SetEnabled(false); }

void AIMovement::OnModificationUpdate(float value) {
    // Kept even when there is no agent yet; OnCreate applies it then. A rate of 1.2 gives speed 6.
    _speedRate = value;
    if (Engine::NavAgent* agent = _agent.Get()) agent->SetSpeed(value * Speed);
}
