#pragma once
// Runs the game without a window: a fresh World with the run's seed on the SQLite store at `prefs`, the
// level built by `loadLevel`, then `frames` frames of `deltaTime` each. Before each frame `beforeFrame`
// gets the game time of that frame (frame k, counted from 1, at k * deltaTime: the clock InputPlayer
// plays on) to hand out input; `afterFrame` follows each frame. After the last frame `afterRun` sees
// the world (the state dump), then the
// world is torn down, the store flushed and closed, and the store that was installed before put back.
// A store another game holds is refused: nothing runs and nothing is written (`refused` says so).
//
// The caller checks the settings first (ParseOptions: deltaTime above 0 and at most
// World::kMaxDeltaTime, frames 0 or more): this opens the store, so it is the first step that writes.
// An exception from a hook or a frame ends the run; the store is closed and the previous one put back
// on the way out.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace Engine {
class World;
}

namespace Cradlewick::App {

struct HeadlessRun {
    std::int64_t frames = 0;
    double deltaTime = 1.0 / 60.0;
    std::uint32_t seed = 1;
    std::filesystem::path prefs;

    std::function<void(Engine::World&)> loadLevel;
    std::function<void(Engine::World&, double frameTime)> beforeFrame;
    // After each frame (the camera brain's evaluation, the render step's place).
    std::function<void(Engine::World&, double frameTime)> afterFrame;
    std::function<void(Engine::World&)> afterRun;
    // What the progress line adds after the simulated time ("balance 350, 4 of 20 unlocked").
    std::function<std::string(Engine::World&)> progressDetail;
    // Where the progress line goes (null: nowhere). TerminalStderr() for the game.
    std::ostream* progress = nullptr;
};

struct HeadlessResult {
    std::int64_t frames = 0;  // frames run
    double time = 0.0;        // game time of the last frame, on the run's clock
    std::string refused;      // why the run did not start (another game holds the store); empty: it ran
    // What the store does not hold of the run, when it was not open for writing or its last write failed.
    std::optional<std::string> notSaved;
};

HeadlessResult RunHeadless(const HeadlessRun& run);

// The line (without "cradlewick: ") of a game that refuses a store another game holds.
std::string StoreInUse(const std::filesystem::path& store);

// The run's clock: the game time of frame `frame` (from 1).
inline double FrameTime(std::int64_t frame, double deltaTime) { return static_cast<double>(frame) * deltaTime; }

}  // namespace Cradlewick::App
