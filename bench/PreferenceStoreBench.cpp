// The store's end-of-frame commit on the game's SQLite file: the cost a frame pays for saving.
#include "engine/prefs/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>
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
}

// Back to back: the bare cost of a commit (within one checkpoint interval, so no checkpoint runs).
void EndFrameCommitOfThreeKeys(benchmark::State& state) { CommitFrames(state, std::chrono::microseconds(0)); }
BENCHMARK(EndFrameCommitOfThreeKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);

// At 60 frames a second for about 7 s: background checkpoints run meanwhile, and the first commit after
// each one restarts the log (SQLite syncs the log header then, on the frame path).
void EndFrameCommitOfThreeKeysAt60Fps(benchmark::State& state) {
    CommitFrames(state, std::chrono::microseconds(16'667));
}
BENCHMARK(EndFrameCommitOfThreeKeysAt60Fps)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace
