// Costs of the engine core on the per-frame path: the routine scheduler and event raises.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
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

}  // namespace
