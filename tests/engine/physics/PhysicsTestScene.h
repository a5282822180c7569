#pragma once
// Helpers for driving the physics through a real world: a component that records the trigger reports
// its object hears, a counter of fixed steps and builders of simple objects on the floor.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace PhysicsTesting {

using Engine::Collider;
using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;
using Engine::World;

// Logs every report as "Enter(Other)", "Stay(Other)" or "Exit(Other)" with the other object's name.
class ReportRecorder : public Engine::Component {
public:
    std::vector<std::string> log;
    // Runs after logging; tests use it to act from inside a report.
    std::function<void(const std::string& kind, Collider& other)> onReport;

    std::vector<std::string> Take() { return std::exchange(log, {}); }
    int Count(const std::string& entry) const {
        int count = 0;
        for (const std::string& e : log) count += e == entry ? 1 : 0;
        return count;
    }

protected:
    void OnTriggerEnter(Collider& other) override { Record("Enter", other); }
    void OnTriggerStay(Collider& other) override { Record("Stay", other); }
    void OnTriggerExit(Collider& other) override { Record("Exit", other); }

private:
    void Record(const std::string& kind, Collider& other) {
        log.push_back(kind + "(" + other.GetGameObject().Name() + ")");
        if (onReport) onReport(kind, other);
    }
};

// Counts fixed steps; register it after the physics so it runs after each physics step.
class StepCounter final : public Engine::FixedStepSystem {
public:
    void FixedStep(float) override { ++steps; }
    int steps = 0;
};

inline GameObject& CircleObject(World& world, const std::string& name, const Vec3& position, float radius,
                                bool trigger, Engine::Transform* parent = nullptr) {
    GameObject& object = world.CreateObject(name, parent);
    object.GetTransform().SetPosition(position);
    auto& circle = object.AddComponent<Engine::CircleCollider>();
    circle.SetRadius(radius);
    circle.SetTrigger(trigger);
    return object;
}

inline GameObject& BoxObject(World& world, const std::string& name, const Vec3& position, const Vec2& size,
                             bool trigger) {
    GameObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return object;
}

// The player: a rigid body with a solid circle, as the character carries.
inline GameObject& PlayerObject(World& world, const std::string& name, const Vec3& position, float radius = 0.5f) {
    GameObject& player = world.CreateObject(name);
    player.GetTransform().SetPosition(position);
    player.AddComponent<Engine::Rigidbody>();
    player.AddComponent<Engine::CircleCollider>().SetRadius(radius);
    return player;
}

}  // namespace PhysicsTesting
