// A frame of the whole hospital flow: 15 beds, the queue full, mothers walking to beds, tables, the money
// zone and out, a scripted player carrying babies through the beds, the conveyor and the child table.
// Reported per frame: median and 99th percentile of the whole frame and of its navigation step (the
// crowd), and how many mothers were about and walking.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <glm/geometric.hpp>

#include "HospitalTestLevel.h"

namespace {

using Clock = std::chrono::steady_clock;
using HospitalTesting::HospitalTestLevel;

// Times the navigation surface's fixed step, which it runs in place of the surface's own registration.
class TimedNavigation final : public Engine::FixedStepSystem {
public:
    explicit TimedNavigation(Engine::NavMeshSurface& surface) : _surface(surface) {}
    void FixedStep(float fixedDeltaTime) override {
        const auto begin = Clock::now();
        _surface.FixedStep(fixedDeltaTime);
        spent += std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
    }
    double spent = 0.0;

private:
    Engine::NavMeshSurface& _surface;
};

// Keeps a mother walking: a new destination among the level's points whenever she has arrived.
class Wanderer final : public Engine::Component {
public:
    Engine::Ref<AIMovement> movement;
    std::vector<Engine::Vec3> points;

protected:
    void OnUpdate(float) override {
        if (started && !movement->Completed()) return;
        started = true;
        const int pick = GetWorld().GetRandom().Range(0, static_cast<int>(points.size()));
        movement->Move(points[static_cast<std::size_t>(pick)]);
    }

private:
    bool started = false;
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[index];
}

void Report(benchmark::State& state, const std::vector<double>& frames, const std::vector<double>& nav, double mothers,
            double walking) {
    state.counters["median_us"] = Percentile(frames, 0.5);
    state.counters["p99_us"] = Percentile(frames, 0.99);
    state.counters["nav_median_us"] = Percentile(nav, 0.5);
    state.counters["nav_p99_us"] = Percentile(nav, 0.99);
    state.counters["mothers"] = mothers;
    state.counters["walking"] = walking;
}

void BM_HospitalFlowFrame(benchmark::State& state) {
    HospitalTestLevel level({.seed = 3, .beds = 15, .childCount = 2, .dollars = 3, .birthTime = 0.5f});
    auto& carrier = level.world.CreateObject("Carrier").AddComponent<HospitalTesting::ScriptedCarrier>();
    carrier.level = &level;
    TimedNavigation navigation(*level.surface);
    level.world.RemoveFixedStepSystem(*level.surface);
    level.world.AddFixedStepSystem(navigation);
    // A minute of play first: the queue is full, the beds taken, the first mothers leaving.
    level.Run(60 * 50);

    std::vector<double> frames, nav;
    double mothers = 0.0, walking = 0.0;
    for (auto _ : state) {
        navigation.spent = 0.0;
        const auto begin = Clock::now();
        level.world.Frame(HospitalTesting::kFrame);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
        state.SetIterationTime(us * 1e-6);
        frames.push_back(us);
        nav.push_back(navigation.spent);
        for (Mother* mother : level.LiveMothers()) {
            mothers += 1.0;
            const auto* agent = mother->GetComponent<Engine::NavAgent>();
            walking += agent->IsEnabled() && glm::length(agent->Velocity()) > 0.01f;
        }
    }
    level.world.RemoveFixedStepSystem(navigation);
    level.world.AddFixedStepSystem(*level.surface);
    const auto n = static_cast<double>(frames.size());
    Report(state, frames, nav, mothers / n, walking / n);
    state.counters["carrier_rounds"] = carrier.rounds;
}
BENCHMARK(BM_HospitalFlowFrame)->UseManualTime()->Iterations(10000)->Unit(benchmark::kMicrosecond);

// The same hospital with 20 mothers walking all the time, between beds, the table, the money zone and
// the wait point, while the flow's components run idle.
void BM_HospitalTwentyMothersWalking(benchmark::State& state) {
    HospitalTestLevel level({.seed = 5, .beds = 15, .spawning = false});
    std::vector<Engine::Vec3> points{HospitalTesting::HospitalLevelLayout::WaitPoint(),
                                     HospitalTesting::HospitalLevelLayout::Table(),
                                     HospitalTesting::HospitalLevelLayout::MoneyZone()};
    for (int slot = 0; slot < 15; ++slot) points.push_back(HospitalTesting::HospitalLevelLayout::BedPosition(slot));
    for (int i = 0; i < 20; ++i) {
        Mother& mother = level.MakeMother(points[static_cast<std::size_t>(i) % points.size()] + Engine::Vec3{0.5f, 0.0f, -1.0f});
        auto& wanderer = mother.GetGameObject().AddComponent<Wanderer>();
        wanderer.movement = mother.GetComponent<AIMovement>();
        wanderer.points = points;
    }
    TimedNavigation navigation(*level.surface);
    level.world.RemoveFixedStepSystem(*level.surface);
    level.world.AddFixedStepSystem(navigation);
    level.Run(5 * 50);

    std::vector<double> frames, nav;
    double walking = 0.0;
    for (auto _ : state) {
        navigation.spent = 0.0;
        const auto begin = Clock::now();
        level.world.Frame(HospitalTesting::kFrame);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
        state.SetIterationTime(us * 1e-6);
        frames.push_back(us);
        nav.push_back(navigation.spent);
        for (Mother* mother : level.LiveMothers())
            walking += glm::length(mother->GetComponent<Engine::NavAgent>()->Velocity()) > 0.01f;
    }
    level.world.RemoveFixedStepSystem(navigation);
    level.world.AddFixedStepSystem(*level.surface);
    Report(state, frames, nav, 20.0, walking / static_cast<double>(frames.size()));
}
BENCHMARK(BM_HospitalTwentyMothersWalking)->UseManualTime()->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
