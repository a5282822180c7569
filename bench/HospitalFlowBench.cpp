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

// A mother's walks, leg by leg: how long each took, how far she strayed from the path planned at its start
// and how much longer than it she walked. The points are chosen as the Wanderer chooses them.
class LegRecorder final : public Engine::Component {
public:
    Engine::Ref<AIMovement> movement;
    Engine::Ref<Engine::NavAgent> agent;
    std::vector<Engine::Vec3> points;
    std::vector<double> legSeconds, legDeviation, legDetour;

    bool Underway() const {
        return glm::length(agent->Velocity()) > 0.5f && !agent->RemainingDistanceBelow(1.0f);
    }
    // The leg under way has taken longer than any walk across the floor should.
    bool Stalled() const { return started && !movement->Completed() && seconds > 20.0; }

protected:
    void OnUpdate(float deltaTime) override {
        const Engine::Vec3 at = GetTransform().Position();
        if (started) {
            seconds += deltaTime;
            walked += glm::distance(at, last);
            deviation = std::max(deviation, DistanceToPlanned(at));
        }
        last = at;
        if (started && !movement->Completed()) return;
        if (started && planned.size() >= 2) {
            legSeconds.push_back(seconds);
            legDeviation.push_back(deviation);
            legDetour.push_back(walked / std::max(0.01, PlannedLength()));
        }
        started = true;
        const int pick = GetWorld().GetRandom().Range(0, static_cast<int>(points.size()));
        const Engine::Vec3 target = points[static_cast<std::size_t>(pick)];
        planned = Engine::NavMeshSurface::Of(GetWorld())->CalculatePath(at, target).corners;
        seconds = walked = deviation = 0.0;
        movement->Move(target);
    }

private:
    double DistanceToPlanned(const Engine::Vec3& at) const {
        double best = 1e9;
        for (std::size_t i = 1; i < planned.size(); ++i) {
            const Engine::Vec2 a{planned[i - 1].x, planned[i - 1].z}, b{planned[i].x, planned[i].z}, p{at.x, at.z};
            const Engine::Vec2 ab = b - a;
            const float t = glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
            best = std::min(best, static_cast<double>(glm::distance(p, a + ab * t)));
        }
        return best;
    }
    double PlannedLength() const {
        double length = 0.0;
        for (std::size_t i = 1; i < planned.size(); ++i) length += glm::distance(planned[i - 1], planned[i]);
        return length;
    }

    bool started = false;
    std::vector<Engine::Vec3> planned;
    Engine::Vec3 last{0.0f};
    double seconds = 0.0, walked = 0.0, deviation = 0.0;
};

// The measured frame, a function of its own so that an instruction count can be confined to it:
// valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' bench/cradlewick_bench --benchmark_filter=...
[[gnu::noinline]] void MeasuredFrame(Engine::World& world) { world.Frame(HospitalTesting::kFrame); }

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
        MeasuredFrame(level.world);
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
        MeasuredFrame(level.world);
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

// How the twenty mothers walk rather than what it costs: per leg (from one point to the next) the time
// taken, the largest distance from the path planned at its start, the length walked over the planned
// length; how close two mothers under way came and how often they overlapped (after the first second); frames
// of mothers stalled on a leg. Two minutes of walking; compare the counters across changes
// to the crowd's settings.
void BM_HospitalMothersPaths(benchmark::State& state) {
    for (auto _ : state) {
        HospitalTestLevel level({.seed = 5, .beds = 15, .spawning = false});
        std::vector<Engine::Vec3> points{HospitalTesting::HospitalLevelLayout::WaitPoint(),
                                         HospitalTesting::HospitalLevelLayout::Table(),
                                         HospitalTesting::HospitalLevelLayout::MoneyZone()};
        for (int slot = 0; slot < 15; ++slot) points.push_back(HospitalTesting::HospitalLevelLayout::BedPosition(slot));
        std::vector<LegRecorder*> recorders;
        for (int i = 0; i < 20; ++i) {
            Mother& mother =
                level.MakeMother(points[static_cast<std::size_t>(i) % points.size()] + Engine::Vec3{0.5f, 0.0f, -1.0f});
            auto& recorder = mother.GetGameObject().AddComponent<LegRecorder>();
            recorder.movement = mother.GetComponent<AIMovement>();
            recorder.agent = mother.GetComponent<Engine::NavAgent>();
            recorder.points = points;
            recorders.push_back(&recorder);
        }
        double closest = 1e9;
        std::int64_t overlaps = 0, stalled = 0;
        for (int frame = 0; frame < 120 * 60; ++frame) {
            level.world.Frame(HospitalTesting::kFrame);
            if (frame < 60) continue;  // some start on the same spot
            for (const LegRecorder* recorder : recorders) stalled += recorder->Stalled();
            for (std::size_t i = 0; i < recorders.size(); ++i)
                for (std::size_t j = i + 1; j < recorders.size(); ++j) {
                    const Engine::Vec3 a = recorders[i]->GetTransform().Position(), b = recorders[j]->GetTransform().Position();
                    // Two walking on, both farther than a metre from their ends (where the avoidance
                    // is off and two sent to the same point meet).
                    if (!recorders[i]->Underway() || !recorders[j]->Underway()) continue;
                    const double gap = glm::distance(Engine::Vec2{a.x, a.z}, Engine::Vec2{b.x, b.z});
                    closest = std::min(closest, gap);
                    overlaps += gap < 2.0 * recorders[i]->agent->_radius - 0.1;
                }
        }
        std::vector<double> seconds, deviation, detour;
        for (const LegRecorder* recorder : recorders) {
            seconds.insert(seconds.end(), recorder->legSeconds.begin(), recorder->legSeconds.end());
            deviation.insert(deviation.end(), recorder->legDeviation.begin(), recorder->legDeviation.end());
            detour.insert(detour.end(), recorder->legDetour.begin(), recorder->legDetour.end());
        }
        const auto mean = [](const std::vector<double>& values) {
            double sum = 0.0;
            for (double v : values) sum += v;
            return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
        };
        state.counters["legs"] = static_cast<double>(seconds.size());
        state.counters["leg_s_mean"] = mean(seconds);
        state.counters["leg_s_p90"] = Percentile(seconds, 0.9);
        state.counters["dev_m_mean"] = mean(deviation);
        state.counters["dev_m_p90"] = Percentile(deviation, 0.9);
        state.counters["dev_m_max"] = Percentile(deviation, 1.0);
        state.counters["walked_over_planned"] = mean(detour);
        state.counters["closest_m"] = closest;
        state.counters["overlap_frames"] = static_cast<double>(overlaps);
        state.counters["stalled_frames"] = static_cast<double>(stalled);
    }
}
BENCHMARK(BM_HospitalMothersPaths)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
