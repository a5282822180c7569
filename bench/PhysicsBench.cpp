// The physics step alone, on a floor laid out as the hospital's: 21 fixed zone volumes (some over one
// another), 30 solid walls and pieces of furniture, and the player's body carrying three volumes on
// children, walking back and forth through the zones or standing in one. Every object hears its
// reports through one listening component.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using Engine::Vec2;
using Engine::Vec3;

class Listener final : public Engine::Component {
public:
    int heard = 0;

protected:
    void OnTriggerEnter(Engine::Collider&) override { ++heard; }
    void OnTriggerStay(Engine::Collider&) override { ++heard; }
    void OnTriggerExit(Engine::Collider&) override { ++heard; }
};

struct Floor {
    Engine::World world;
    Engine::Rigidbody* body = nullptr;
};

Engine::GameObject& Box(Engine::World& world, const std::string& name, const Vec3& at, const Vec2& size, bool trigger) {
    Engine::GameObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(at);
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    object.AddComponent<Listener>();
    return object;
}

void Build(Floor& floor) {
    Engine::World& world = floor.world;
    // Zones in three rows along x; each third one has a smaller volume over it, as a zone's sensor.
    for (int i = 0; i < 21; ++i) {
        const Vec3 at(static_cast<float>(i % 7) * 3.0f, 0.0f, static_cast<float>(i / 7) * 4.0f);
        Box(world, "Zone" + std::to_string(i), at, i % 3 == 0 ? Vec2(1.2f, 1.2f) : Vec2(2.0f, 2.0f), true);
    }
    // Walls round the room and furniture between the rows, out of the player's way.
    for (int i = 0; i < 30; ++i) {
        const float x = static_cast<float>(i % 10) * 2.2f - 1.0f;
        const float z = i < 10 ? -3.0f : i < 20 ? 2.0f : 13.0f;
        Box(world, "Wall" + std::to_string(i), Vec3(x, 0.0f, z), Vec2(2.0f, 0.4f), false);
    }
    Engine::GameObject& player = world.CreateObject("Player");
    player.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 4.0f));
    floor.body = &player.AddComponent<Engine::Rigidbody>();
    player.AddComponent<Engine::CircleCollider>().SetRadius(0.4f);
    player.AddComponent<Listener>();
    const float radii[] = {0.6f, 1.0f, 1.5f};  // stack, money holder, collector
    for (float radius : radii) {
        Engine::GameObject& volume = world.CreateObject("PlayerVolume", &player.GetTransform());
        volume.GetTransform().SetLocalPosition(Vec3(0.0f, 1.0f, 0.3f));
        auto& circle = volume.AddComponent<Engine::CircleCollider>();
        circle.SetRadius(radius);
        circle.SetTrigger(true);
        volume.AddComponent<Listener>();
    }
}

void PhysicsStep(benchmark::State& state, bool walking) {
    Floor floor;
    Build(floor);
    int frame = 0;
    const auto move = [&] {
        // Along the middle row, 18 m one way and back at 4 m/s.
        const float speed = walking ? ((frame / 225) % 2 == 0 ? 4.0f : -4.0f) : 0.0f;
        floor.body->SetVelocity(Vec3(speed, 0.0f, 0.0f));
        ++frame;
    };
    for (int i = 0; i < 60; ++i) {
        move();
        floor.world.Frame(Engine::World::kFixedDeltaTime);
    }
    for (auto _ : state) {
        move();
        floor.world.Frame(Engine::World::kFixedDeltaTime);
    }
}

void BM_PhysicsStep_PlayerWalkingThroughZones(benchmark::State& state) { PhysicsStep(state, true); }
BENCHMARK(BM_PhysicsStep_PlayerWalkingThroughZones);

void BM_PhysicsStep_PlayerStandingInAZone(benchmark::State& state) { PhysicsStep(state, false); }
BENCHMARK(BM_PhysicsStep_PlayerStandingInAZone);

}  // namespace
