// Costs of the engine core on the per-frame path: the routine scheduler, event raises, world placement
// through the hierarchy and component lookups.
#include <benchmark/benchmark.h>

#include "base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

class Host : public Engine::Component {};

class Counter : public Engine::Component {
public:
    int updates = 0;

protected:
    void OnUpdate(float) override { ++updates; }
};

Engine::Routine WaitLong() { co_await Engine::WaitForSeconds{1.0e6f}; }
Engine::Routine WaitForever(const bool& flag) { co_await Engine::WaitUntil{[&flag] { return flag; }}; }
Engine::Routine EveryFrame() {
    for (;;) co_await Engine::NextFrame{};
}

// 10,000 routines waiting on a timer that is far from due: what one frame costs.
void BM_Frame_10kTimedRoutines(benchmark::State& state) {
    Engine::World world;
    auto& host = world.CreateObject("host").AddComponent<Host>();
    for (int i = 0; i < 10000; ++i) host.StartRoutine(WaitLong());
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Frame_10kTimedRoutines);

// 10,000 routines whose condition is tested every frame.
void BM_Frame_10kWaitUntilRoutines(benchmark::State& state) {
    Engine::World world;
    auto& host = world.CreateObject("host").AddComponent<Host>();
    bool never = false;
    for (int i = 0; i < 10000; ++i) host.StartRoutine(WaitForever(never));
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Frame_10kWaitUntilRoutines);

// 10,000 routines resumed every frame.
void BM_Frame_10kResumedRoutines(benchmark::State& state) {
    Engine::World world;
    auto& host = world.CreateObject("host").AddComponent<Host>();
    for (int i = 0; i < 10000; ++i) host.StartRoutine(EveryFrame());
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Frame_10kResumedRoutines);

// 1,000 components that do not override the every-frame steps: what listing them costs a frame.
void BM_Frame_1kIdleComponents(benchmark::State& state) {
    Engine::World world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("idle").AddComponent<Host>();
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame_1kIdleComponents);

// 1,000 components with an OnUpdate.
void BM_Frame_1kUpdatingComponents(benchmark::State& state) {
    Engine::World world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("counter").AddComponent<Counter>();
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame_1kUpdatingComponents);

struct Listener {
    int calls = 0;
    void OnRaised(int value) { calls += value; }
};

void BM_EventRaise_100Handlers(benchmark::State& state) {
    Engine::Event<int> event;
    std::vector<Listener> listeners(100);
    Engine::Subscriptions subscriptions;
    for (auto& l : listeners) subscriptions += event.Subscribe(&l, &Listener::OnRaised);
    for (auto _ : state) event.Raise(1);
    benchmark::DoNotOptimize(listeners.front().calls);
}
BENCHMARK(BM_EventRaise_100Handlers);

// A root with 4 branches of 50 leaves each (3 levels): the shape of items stacked or laid out under a
// few holders. Reading every leaf's world placement once per frame.
struct Hierarchy {
    Engine::World world;
    Engine::Transform* root = nullptr;
    std::vector<Engine::Transform*> leaves;

    Hierarchy() {
        root = &world.CreateObject("root").GetTransform();
        root->SetLocalEulerAngles({0, 30, 0});
        for (int b = 0; b < 4; ++b) {
            Engine::Transform& branch = world.CreateObject("branch", root).GetTransform();
            branch.SetLocalPosition({float(b), 0.5f, 0});
            branch.SetLocalScale({1.2f, 1.2f, 1.2f});
            for (int i = 0; i < 50; ++i) {
                Engine::Transform& leaf = world.CreateObject("leaf", &branch).GetTransform();
                leaf.SetLocalPosition({0, 0.1f * float(i), 0});
                leaf.SetLocalEulerAngles({0, float(i), 0});
                leaves.push_back(&leaf);
            }
        }
    }

    float ReadLeaves() const {
        float sum = 0.0f;
        for (const Engine::Transform* leaf : leaves) sum += leaf->Position().y + leaf->Rotation().w;
        return sum;
    }
};

// The root moves every frame (the player carrying a stack); every leaf is read after the move.
void BM_Transform_200LeavesReadWhileRootMoves(benchmark::State& state) {
    Hierarchy scene;
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.01f;
        scene.root->SetLocalPosition({x, 0, 0});
        benchmark::DoNotOptimize(scene.ReadLeaves());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Transform_200LeavesReadWhileRootMoves);

// Nothing moves (notes lying on a pile); the leaves are read every frame.
void BM_Transform_200LeavesReadStill(benchmark::State& state) {
    Hierarchy scene;
    for (auto _ : state) benchmark::DoNotOptimize(scene.ReadLeaves());
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Transform_200LeavesReadStill);

// One leaf moves and is read back each frame (an item tweened into place), its siblings stay put.
void BM_Transform_OneLeafMovesAndIsRead(benchmark::State& state) {
    Hierarchy scene;
    Engine::Transform& leaf = *scene.leaves[77];
    float y = 0.0f;
    for (auto _ : state) {
        y += 0.01f;
        leaf.SetPosition({1, y, 2});
        benchmark::DoNotOptimize(leaf.Position());
    }
}
BENCHMARK(BM_Transform_OneLeafMovesAndIsRead);

class PartA : public Engine::Component {};
class PartB : public Engine::Component {};
class PartC : public Engine::Component {};
class PartD : public Engine::Component {};
class Wanted : public Engine::Component {};

// The component looked for is the last of five on the object.
void BM_GetComponent_LastOfFive(benchmark::State& state) {
    Engine::World world;
    Engine::GameObject& object = world.CreateObject("object");
    object.AddComponent<PartA>();
    object.AddComponent<PartB>();
    object.AddComponent<PartC>();
    object.AddComponent<PartD>();
    object.AddComponent<Wanted>();
    for (auto _ : state) benchmark::DoNotOptimize(object.GetComponent<Wanted>());
}
BENCHMARK(BM_GetComponent_LastOfFive);

// A search through a small tree (8 objects of 3 components) for a component it does not hold.
void BM_GetComponentInChildren_Missing(benchmark::State& state) {
    Engine::World world;
    Engine::GameObject& root = world.CreateObject("root");
    Engine::Transform* parent = &root.GetTransform();
    for (int i = 0; i < 8; ++i) {
        Engine::GameObject& object = world.CreateObject("part", i % 2 ? parent : &root.GetTransform());
        object.AddComponent<PartA>();
        object.AddComponent<PartB>();
        object.AddComponent<PartC>();
        parent = &object.GetTransform();
    }
    for (auto _ : state) benchmark::DoNotOptimize(root.GetComponentInChildren<Wanted>());
}
BENCHMARK(BM_GetComponentInChildren_Missing);

}  // namespace
