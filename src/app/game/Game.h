#pragma once
// Game: what a session plays (Session.h), around the world the session owns: it builds the level, takes
// the run's input (IInputSink: the script, the recorder, the window or its own bot feed it between
// frames), and sees every frame's end (timeline) and the run's end (state dump).
//
// The session calls, on the main thread: Load inside the scene build; then per frame BeforeFrame (the
// bot hands its input to `sink`, which ends in this game), the world's frame, AfterFrame; AfterRun after
// the last frame, before the world goes. The game refers to the world only during these calls.
#include <memory>
#include <string>

#include "app/input/IInputSink.h"

namespace Engine {
class World;
}
namespace Cradlewick::Level {
struct LevelScene;
}

namespace Cradlewick::App {

class Game : public IInputSink {
public:
    virtual void Load(Engine::World& world) = 0;
    // `frameTime`: the run's clock of the frame about to run (k * step).
    virtual void BeforeFrame(Engine::World& world, double frameTime, IInputSink& sink) = 0;
    virtual void AfterFrame(Engine::World& world, double frameTime) = 0;
    // Writes the run's outputs; returns an error message when one could not be written.
    virtual std::string AfterRun(Engine::World& world) = 0;
    // The progress line's detail ("balance 350, 4 of 19 unlocked").
    virtual std::string ProgressDetail(Engine::World& world) const = 0;
    // The built level's handles after Load (the window draws, labels and sounds from them); null when
    // the game has no level.
    virtual const Level::LevelScene* Scene() const { return nullptr; }
};

// A game ready to run, or why there is none (a bad level: "FILE: FIELD: why").
struct PreparedGame {
    std::unique_ptr<Game> game;  // null when `error` is set
    std::string error;
};

}  // namespace Cradlewick::App
