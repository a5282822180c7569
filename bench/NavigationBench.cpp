// Navigation costs: building the mesh of a large floor with furniture, cutting obstacles, and a crowd
// of walking mothers (their arrival checks included) per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavObstacle.h"
#include "hospital/AIMovement.h"

namespace {

// A 40 x 60 floor with 30 pieces of furniture (beds and tables) in a 5 x 6 grid.
Engine::NavMeshInput LargeFloor() {
    Engine::NavMeshInput input;
    input.floors.push_back({Engine::Vec3{0.0f, 0.0f, 0.0f}, Engine::Vec2{40.0f, 60.0f}});
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 6; ++j)
            input.furniture.push_back({Engine::Vec3{-16.0f + i * 8.0f, 0.5f, -25.0f + j * 10.0f},
                                       Engine::Vec3{2.0f, 1.0f, 3.0f}, (i + j) % 2 == 0 ? 0.0f : 30.0f});
    return input;
}

// Points between the furniture that the walkers go to.
std::vector<Engine::Vec3> WalkPoints() {
    std::vector<Engine::Vec3> points;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 6; ++j) points.push_back({-12.0f + i * 8.0f, 0.0f, -20.0f + j * 10.0f});
    return points;
}

void SetPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void BM_NavMeshBuild_40x60_30Furniture(benchmark::State& state) {
    const Engine::NavMeshInput input = LargeFloor();
    Engine::NavMeshSettings settings;
    settings.tileSize = static_cast<int>(state.range(0));
    Engine::NavMesh mesh(settings);
    for (auto _ : state) {
        mesh.Build(input);
        benchmark::DoNotOptimize(mesh.Detour());
    }
    state.counters["tiles"] = mesh.TileCount();
}
BENCHMARK(BM_NavMeshBuild_40x60_30Furniture)->Arg(32)->Arg(48)->Arg(64)->Unit(benchmark::kMillisecond);

// 30 obstacles switched on at once on the large floor: the tiles they touch are rebuilt.
void BM_NavObstacles_Carve30(benchmark::State& state) {
    Engine::NavMeshInput input;
    input.floors.push_back({Engine::Vec3{0.0f, 0.0f, 0.0f}, Engine::Vec2{40.0f, 60.0f}});
    Engine::NavMesh mesh;
    mesh.Build(input);
    std::vector<Engine::NavObstacleRef> refs;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 6; ++j)
                refs.push_back(mesh.AddBoxObstacle({-16.0f + i * 8.0f, 0.5f, -25.0f + j * 10.0f}, {1.0f, 0.5f, 1.5f}, 0.0f));
        mesh.ApplyObstacleChanges();
        state.PauseTiming();
        for (Engine::NavObstacleRef ref : refs) mesh.RemoveObstacle(ref);
        refs.clear();
        mesh.ApplyObstacleChanges();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NavObstacles_Carve30)->Unit(benchmark::kMillisecond);

// 20 mothers walking between points on the large floor, each sent on as soon as she arrives; one
// frame at 60 fps (the crowd steps at 50 Hz, so most frames run one step and some none).
void BM_NavCrowd_20Walkers_Frame(benchmark::State& state) {
    const int walkers = static_cast<int>(state.range(0));
    Engine::World world;
    Engine::NavMeshSurface* surface = nullptr;
    world.LoadScene([&](Engine::World& w) {
        surface = &w.CreateObject("Navigation").AddComponent<Engine::NavMeshSurface>();
        surface->Build(LargeFloor());
    });
    const std::vector<Engine::Vec3> points = WalkPoints();
    std::vector<AIMovement*> movements;
    std::vector<std::size_t> next;
    for (int i = 0; i < walkers; ++i) {
        Engine::World::BuildScope scope(world);
        Engine::GameObject& object = world.CreateObject("Mother");
        object.GetTransform().SetPosition(points[static_cast<std::size_t>(i) % points.size()] + Engine::Vec3{1.5f, 0, 0});
        object.AddComponent<Engine::NavAgent>()._stoppingDistance = 0.2f;
        movements.push_back(&object.AddComponent<AIMovement>());
        next.push_back(static_cast<std::size_t>(i * 7 + 3));
    }
    for (std::size_t i = 0; i < movements.size(); ++i) movements[i]->Move(points[next[i] % points.size()]);

    std::vector<double> micros;
    micros.reserve(1 << 16);
    std::int64_t arrivals = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        world.Frame(1.0f / 60.0f);
        for (std::size_t i = 0; i < movements.size(); ++i)
            if (movements[i]->Completed()) {
                next[i] += 11;
                movements[i]->Move(points[next[i] % points.size()]);
                ++arrivals;
            }
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
    }
    SetPercentiles(state, micros);
    state.counters["arrivals"] = static_cast<double>(arrivals);
    state.counters["steps"] = static_cast<double>(surface->StepCount());
}
// 80 walkers show how the cost grows with the crowd (per walker it should stay about the same).
BENCHMARK(BM_NavCrowd_20Walkers_Frame)->Arg(20)->Arg(80)->Unit(benchmark::kMicrosecond);

}  // namespace
