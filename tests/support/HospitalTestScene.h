#pragma once
// Small pieces the hospital tests build scenes from: children, timed zones with their trigger
// volumes, and running frames until something holds.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "hospital/Child.h"
#include "level/HospitalPieces.h"
#include "stacks/StackPresenter.h"
#include "stacks/Trigger.h"

namespace HospitalTesting {

constexpr float kFrame = 0.02f;

// A child from the level's own template: the plain baby's part shown, the one in diapers hidden.
inline Child& MakeChild(Engine::World& world, const Engine::Vec3& position = {0.0f, 0.0f, 0.0f}) {
    return world.Instantiate(Cradlewick::Level::ChildTemplate(), position);
}

inline Child& MakeBabyInDiapers(Engine::World& world, const Engine::Vec3& position = {0.0f, 0.0f, 0.0f}) {
    Child& child = MakeChild(world, position);
    child.Transformate();
    return child;
}

// A timed zone of type Z as the level builds it (Level::AddZone): a 2 x 2 trigger volume at `position`
// on a child of an object of its own; `configure` sets the zone's own fields. Build inside a build
// scope (or let the zone be created at once outside one).
template <class Z>
Z& MakeZone(Engine::World& world, const std::string& name, const Engine::Vec3& position, float interactionTime,
            const std::function<void(Z&)>& configure = {}) {
    Engine::World::BuildScope scope(world);
    Engine::GameObject& owner = world.CreateObject(name + " owner");
    owner.GetTransform().SetPosition(position);
    Cradlewick::Level::ZoneData data;
    data.size = Engine::Vec2{2.0f, 2.0f};
    data.interactionTime = interactionTime;
    Z& zone = Cradlewick::Level::AddZone<Z>(owner, name, data);
    if (configure) configure(zone);
    return zone;
}

// Runs frames until `done` holds, at most `maxFrames`; returns the frames run.
inline int RunUntil(Engine::World& world, const std::function<bool()>& done, int maxFrames) {
    int frames = 0;
    while (!done() && frames < maxFrames) {
        world.Frame(kFrame);
        ++frames;
    }
    return frames;
}

}  // namespace HospitalTesting
