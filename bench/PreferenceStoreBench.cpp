// The store's end-of-frame commit on the game's SQLite file: the cost a frame pays for saving.
#include "engine/prefs/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// The sample at fraction `q` of the sorted samples.
double Quantile(std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * sorted.size()))];
}

// Keeps the process (and the threads it starts meanwhile, the store's checkpointer among them) on the
// first `cores` of the cores it may use, as on a phone or the two-core machine the figures are quoted
// for, and gives the rest back at the end.
class OnCores {
public:
    explicit OnCores(int cores) {
        sched_getaffinity(0, sizeof _before, &_before);
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
            if (!CPU_ISSET(cpu, &_before)) continue;
            CPU_SET(cpu, &some);
            ++taken;
        }
        sched_setaffinity(0, sizeof some, &some);
    }
    ~OnCores() { sched_setaffinity(0, sizeof _before, &_before); }

private:
    cpu_set_t _before;
};

// Frames that change three keys (as a purchase does: balance, upgrade level, play time); only the commit
// at EndFrame is timed. Every value differs from the last, or SQLite would write nothing. `pause` is the
// rest of the frame, not timed.
void CommitFrames(benchmark::State& state, std::chrono::microseconds pause) {
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("cradlewick-prefs-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    std::vector<double> commitSeconds;
    {
        Engine::SqlitePreferenceStore store(directory / "prefs.sqlite3");
        int frame = 0;
        for (auto _ : state) {
            ++frame;
            store.BeginFrame();
            store.SetString("MoneyBalance", "{\"_value\":" + std::to_string(frame) + "}");
            store.SetInt("PlayerSpeedRateGUID", frame);
            store.SetString("AllPlayTime", "00:00:" + std::to_string(frame));
            const auto start = std::chrono::steady_clock::now();
            store.EndFrame();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(seconds);
            commitSeconds.push_back(seconds);
            if (pause.count() > 0) std::this_thread::sleep_for(pause);
        }
    }
    std::filesystem::remove_all(directory);
    std::sort(commitSeconds.begin(), commitSeconds.end());
    state.counters["median_us"] = Quantile(commitSeconds, 0.5) * 1e6;
    state.counters["p99_us"] = Quantile(commitSeconds, 0.99) * 1e6;
    state.counters["max_us"] = Quantile(commitSeconds, 1.0) * 1e6;
    state.counters["over_1ms"] = static_cast<double>(
        commitSeconds.end() - std::upper_bound(commitSeconds.begin(), commitSeconds.end(), 1e-3));
}

// Back to back: the bare cost of a commit (within one checkpoint interval, so no checkpoint runs).
void EndFrameCommitOfThreeKeys(benchmark::State& state) { CommitFrames(state, std::chrono::microseconds(0)); }
BENCHMARK(EndFrameCommitOfThreeKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Paying every frame at 60 frames a second for 12 s on two cores: six background checkpoints (one every
// 2 s) run meanwhile, and every commit after one is among the samples. Goal: p99 <= 30 us, none over 1 ms.
constexpr int SixCheckpoints = 12 * 60;
void EndFrameCommitOfThreeKeysAt60FpsOnTwoCores(benchmark::State& state) {
    const OnCores cores(2);
    CommitFrames(state, std::chrono::microseconds(16'667));
}
BENCHMARK(EndFrameCommitOfThreeKeysAt60FpsOnTwoCores)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(SixCheckpoints);

// The same with the checkpointer on the game's own core (a phone's busy other cores).
void EndFrameCommitOfThreeKeysAt60FpsOnOneCore(benchmark::State& state) {
    const OnCores cores(1);
    CommitFrames(state, std::chrono::microseconds(16'667));
}
BENCHMARK(EndFrameCommitOfThreeKeysAt60FpsOnOneCore)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(SixCheckpoints);

}  // namespace
