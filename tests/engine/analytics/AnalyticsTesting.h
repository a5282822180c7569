#pragma once
// What the analytics tests share: fast client options, a file store installed as the game's store for
// the test's lifetime, and a frame around a call.
#include "base/PreferenceStore.h"
#include "engine/analytics/Client.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace Engine::Analytics::Testing {

inline constexpr const char* ValidKey = "0123456789abcdef0123456789abcdef";

// Short waits everywhere, so that a test of retries takes moments rather than minutes.
inline ClientOptions FastOptions(std::string endpoint = {}) {
    using namespace std::chrono_literals;
    ClientOptions options;
    options.endpoint = std::move(endpoint);
    options.apiKey = ValidKey;
    options.backoffBase = 20ms;
    options.backoffMax = 200ms;
    options.idlePoll = 20ms;
    options.shutdownGrace = 200ms;
    options.timeouts.connect = 2s;
    options.timeouts.total = 20s;  // longer than any stall the tests plan
    return options;
}

// Installs a file store at `path` as Engine::Preferences() and puts an in-memory one back when it goes,
// as a restart of the game would.
class InstalledFileStore {
public:
    explicit InstalledFileStore(const std::filesystem::path& path) {
        auto store = std::make_unique<SqlitePreferenceStore>(path);
        _store = store.get();
        SetPreferences(std::move(store));
    }
    ~InstalledFileStore() { SetPreferences(nullptr); }
    InstalledFileStore(const InstalledFileStore&) = delete;
    InstalledFileStore& operator=(const InstalledFileStore&) = delete;

    SqlitePreferenceStore& Store() { return *_store; }

private:
    SqlitePreferenceStore* _store;
};

// Runs `body` inside one frame of the game's store, as World::Frame does.
template <class Body>
void InFrame(Body&& body) {
    Preferences().BeginFrame();
    body();
    Preferences().EndFrame();
}

}  // namespace Engine::Analytics::Testing
