// What an analytics call costs the frame that makes it: building the row and queuing it, and the commit of
// a frame that holds an event beside a preference set. The sender runs meanwhile (no endpoint: it only
// keeps the outbox within its limit).
#include "base/PreferenceStore.h"
#include "engine/analytics/Client.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

void LogEventInMemory(benchmark::State& state) {
    Engine::Analytics::Client client;
    client.Initialize();
    int n = 0;
    for (auto _ : state) client.LogEvent("soft_spent", {{"type", "Upgrade"}, {"name", "PlayerSpeed"}, {"amount", ++n}});
}
BENCHMARK(LogEventInMemory)->Unit(benchmark::kMicrosecond);

// One frame: a set, an event, the end-of-frame commit of both.
void FrameWithAnEventInTheFile(benchmark::State& state) {
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("cradlewick-analytics-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    {
        Engine::SetPreferences(std::make_unique<Engine::SqlitePreferenceStore>(directory / "prefs.sqlite3"));
        Engine::Analytics::Client client;
        client.Initialize();
        int n = 0;
        for (auto _ : state) {
            Engine::PreferenceStore& store = Engine::Preferences();
            store.BeginFrame();
            store.SetString("AllPlayTime", "00:00:" + std::to_string(++n));
            client.LogEvent("play_time", {{"elapsed_minutes", n}});
            store.EndFrame();
        }
        client.Shutdown();
        Engine::SetPreferences(nullptr);
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(FrameWithAnEventInTheFile)->Unit(benchmark::kMicrosecond);

}  // namespace
