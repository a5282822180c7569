// Costs of the tween system: a frame with many running tweens, and completing the tweens of one target.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 10000;

std::vector<Engine::Transform*> MakeTargets(Engine::World& world, int count) {
    std::vector<Engine::Transform*> targets;
    for (int i = 0; i < count; ++i) targets.push_back(&world.CreateObject("item").GetTransform());
    return targets;
}

// 10,000 moves running: one frame of the tween system.
void BM_TweenAdvance_10k(benchmark::State& state) {
    Engine::World world;
    auto targets = MakeTargets(world, kTweens);
    for (auto* t : targets) Engine::Tweens::MoveLocal(*t, Engine::Vec3{1, 2, 3}, 1.0e6f);
    Engine::TweenSystem& tweens = world.Service<Engine::TweenSystem>();
    for (auto _ : state) tweens.Advance(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenAdvance_10k);

// Completing the three tweens of one item (move, rotate, punch: a stack item's fly-in) while 10,000
// others run; restarting them is part of each iteration.
void BM_TweenCompleteByTarget_Among10k(benchmark::State& state) {
    Engine::World world;
    auto targets = MakeTargets(world, kTweens);
    for (auto* t : targets) Engine::Tweens::MoveLocal(*t, Engine::Vec3{1, 2, 3}, 1.0e6f);
    Engine::Transform& item = world.CreateObject("flying").GetTransform();
    for (auto _ : state) {
        Engine::Tweens::MoveLocal(item, Engine::Vec3{0, 1, 0}, 0.3f);
        Engine::Tweens::RotateLocal(item, Engine::Vec3{0, 90, 0}, 0.3f);
        Engine::Tweens::PunchScale(item, Engine::Vec3{1.1f}, 0.3f);
        benchmark::DoNotOptimize(Engine::Tweens::Complete(item));
    }
}
BENCHMARK(BM_TweenCompleteByTarget_Among10k);

}  // namespace
