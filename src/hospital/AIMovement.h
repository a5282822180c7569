#pragma once
// AIMovement: walks a mother to a point on the navigation mesh and runs an action on arrival. It drives
// the NavAgent on the same object (required), whose speed is Speed times the mother-speed rate.
//
// Move(target) starts a movement and switches this component's per-frame arrival check on (the
// component is enabled only while a movement is in progress). The check runs the stored action once
// the agent's remaining distance is below its stopping distance; it waits while the path is pending,
// invalid or without corners, so an unreachable destination never arrives. Starting a new Move of the
// same mother from inside a completion action is not supported: the check would then mark the new
// movement arrived at once.
#include <functional>

#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "model/IModificationListener.h"

namespace Engine {
class NavAgent;
}

class AIMovement : public Engine::Component, public Cradlewick::Model::IModificationListener<float> {
public:
    // The agent's speed at rate 1, world units per second.
    static constexpr float Speed = 5.0f;

    // Clears the agent's path, sets `target` (world position) as its destination and starts the arrival
    // check. The stored completion action is kept. Legal only while the agent is switched on.
    AIMovement& Move(const Engine::Vec3& target);
    // Stores the action to run at the next arrival (replacing any stored one); may be empty.
    AIMovement& OnComplete(std::function<void()> action);
    bool Completed() const { return _completed; }
    // The agent's current speed over its speed setting: 0 standing, about 1 at full walking speed.
    float NormalizedSpeed() const;

    // Switch the navigation agent on (put back on the mesh where the mother stands) or off (she can be
    // placed freely, as in a bed).
    void Enable();
    void Disable();

    // The mother-speed rate; applies to the agent at once, also in the middle of a walk.
    void OnModificationUpdate(float value) override;

protected:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;

private:
    Engine::Ref<Engine::NavAgent> _agent;
    float _speedRate = 1.0f;
    std::function<void()> _completeAction;
    bool _completed = false;
};
