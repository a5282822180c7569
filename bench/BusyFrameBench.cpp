// The busy frame: the real level with everything bought, every bed taken, the queue full and the bot
// serving the hospital, frames back to back as the headless game runs them (BusyGame.h). Reported: the
// median and 99th percentile of a frame, and what the scene held (averaged over the timed frames).
//
// Growth: the same on the generated levels 4x and 16x the size of the real one, beside the real one in
// the same run (frames taken in turn, so both see the same machine), with the ratio of their medians.
// All three have every zone bought from the start (generate-level --bought): buying 289 zones one
// walk at a time would take the bot longer than the benchmark should.
//
// The instruction count of a busy frame comes from callgrind around TimedBusyFrame
// (scripts/bench/busy-frame-instructions; docs/performance.md).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BusyGame.h"

namespace {

using BenchSupport::BusyCounts;
using BenchSupport::BusyGame;
using Clock = std::chrono::steady_clock;

// Game time the bot gets to buy everything and fill the hospital.
constexpr double kWarmUpLimit = 1800.0;

// One frame, timed; kept out of line so that callgrind can collect exactly these frames.
[[gnu::noinline]] double TimedBusyFrame(BusyGame& game) {
    const auto begin = Clock::now();
    game.Frame();
    return std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
}

struct Sums {
    double mothers = 0, bedsTaken = 0, queued = 0, triggers = 0, samples = 0;
    void Add(const BusyCounts& c) {
        mothers += c.mothers;
        bedsTaken += c.bedsTaken;
        queued += c.queued;
        triggers += c.triggers;
        samples += 1;
    }
};

void ReportScene(benchmark::State& state, const Sums& sums, const BusyCounts& last, const char* prefix = "") {
    const double n = sums.samples > 0 ? sums.samples : 1;
    const std::string p(prefix);
    state.counters[p + "zones"] = last.zones;
    state.counters[p + "beds"] = last.beds;
    state.counters[p + "beds_taken"] = sums.bedsTaken / n;
    state.counters[p + "queued"] = sums.queued / n;
    state.counters[p + "mothers"] = sums.mothers / n;
    state.counters[p + "triggers"] = sums.triggers / n;
}

std::unique_ptr<BusyGame> MakeBusy(benchmark::State& state, const std::filesystem::path& level) {
    auto game = std::make_unique<BusyGame>(level);
    if (!game->PlayUntilBusy(kWarmUpLimit)) {
        state.SkipWithError(game->Why().c_str());
        return nullptr;
    }
    return game;
}

void BM_BusyFrame(benchmark::State& state) {
    const auto game = MakeBusy(state, BenchSupport::RealLevel());
    if (!game) return;
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    Sums sums;
    for (auto _ : state) {
        const double us = TimedBusyFrame(*game);
        state.SetIterationTime(us * 1e-6);
        frames.push_back(us);
        if (frames.size() % 60 == 0) {
            state.PauseTiming();
            sums.Add(game->Counts());
            state.ResumeTiming();
        }
    }
    state.counters["median_us"] = BenchSupport::Quantile(frames, 0.5);
    state.counters["p99_us"] = BenchSupport::Quantile(frames, 0.99);
    ReportScene(state, sums, game->Counts());
}
BENCHMARK(BM_BusyFrame)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_BusyFrameGrowth(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    std::string why;
    const auto level = BenchSupport::GeneratedLevel(scale, why);
    if (level.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    const auto realLevel = BenchSupport::GeneratedLevel(1, why);
    if (realLevel.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    const auto real = MakeBusy(state, realLevel);
    if (!real) return;
    const auto large = MakeBusy(state, level);
    if (!large) return;
    std::vector<double> small, big;
    Sums sums;
    for (auto _ : state) {
        small.push_back(TimedBusyFrame(*real));
        const double us = TimedBusyFrame(*large);
        state.SetIterationTime(us * 1e-6);
        big.push_back(us);
        if (big.size() % 60 == 0) {
            state.PauseTiming();
            sums.Add(large->Counts());
            state.ResumeTiming();
        }
    }
    const double smallMedian = BenchSupport::Quantile(small, 0.5);
    const double bigMedian = BenchSupport::Quantile(big, 0.5);
    state.counters["x1_median_us"] = smallMedian;
    state.counters["median_us"] = bigMedian;
    state.counters["p99_us"] = BenchSupport::Quantile(big, 0.99);
    state.counters["ratio_to_x1"] = smallMedian > 0 ? bigMedian / smallMedian : 0.0;
    ReportScene(state, sums, large->Counts());
}
BENCHMARK(BM_BusyFrameGrowth)->Arg(4)->Arg(16)->UseManualTime()->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
