#pragma once
// WindowGame: one session of the game in a window: the preference store installed for the session,
// the world with the hospital game (the same Game the headless runner plays), the window, its input, the
// HUD's model and the sound. RunWindow (WindowRunner.h) drives it in a loop; tests and the benchmark
// drive it frame by frame.
//
// A frame is: PumpEvents (window input into the scene), Step (the game's input hooks, one World::Frame,
// the game's after-frame step, which evaluates the camera brain), Draw (world and HUD), then Capture if
// a picture is wanted, then Present. Destroying it writes the game's outputs (--timeline, --dump-state),
// tears the world down, flushes and closes the store (putting back the one installed before) and closes
// the window. One at a time; main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "app/cli/Options.h"
#include "app/game/Game.h"
#include "app/window/GameHud.h"
#include "app/window/GameSounds.h"
#include "app/window/GameWindow.h"
#include "app/window/Sound.h"
#include "app/window/WindowInput.h"
#include "base/Ref.h"
#include "engine/input/Joystick.h"
#include "render/Screenshot.h"

namespace Engine {
class PreferenceStore;
class World;
}  // namespace Engine
namespace Cradlewick::Level {
struct LevelScene;
}

namespace Cradlewick::App {

struct WindowGameSettings {
    WindowSettings window;
    // The run's seed, step, level (empty: the default level) and store (empty: an in-memory one, for
    // tests and the benchmark), and whether the bot plays.
    Options options;
    bool sound = true;
};

struct FrameReport {
    Render::FrameStats world;
    int hudDrawCalls = 0;
    int DrawCalls() const { return world.drawCalls + hudDrawCalls; }
};

// Why WindowGame::Start gave no game.
enum class StartFailure { None, Level, StoreInUse, Window };

class WindowGame {
public:
    // Null with `error` set when the level cannot be read (nothing was opened), the store is in use by
    // another game (nothing was written: the store is opened before the window), or the window cannot be
    // opened (nothing was written). `failure`, if given, tells which.
    static std::unique_ptr<WindowGame> Start(const WindowGameSettings& settings, std::string& error,
                                             StartFailure* failure = nullptr);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Handles the pending window events; the actions the app must take are counted into the flags below.
    void PumpEvents();
    bool QuitRequested() const { return _quit; }
    bool Paused() const { return _paused; }
    // Pauses (releasing the pointers and keys, committing the store) or resumes.
    void SetPaused(bool paused);

    // The input of the frame about to run at `frameTime` (k * step): the HUD's button presses and the
    // Escape presses since the last frame go to `sink` (the game, or a recorder in front of it), then the
    // bot, if any, decides. Step without a sink hands them to the game.
    void Step(double frameTime, IInputSink& sink);
    void Step();
    FrameReport Draw();
    Render::Picture Capture() const;
    void Present() { _window->Swap(); }
    // Writes the game's outputs; returns an error message when one could not be written. Once.
    std::string Finish();

    Engine::World& World() { return *_world; }
    Game& GetGame() { return *_game; }
    const Level::LevelScene& Scene() const { return *_scene; }
    GameHud& Hud() { return *_hud; }
    GameWindow& Window() { return *_window; }
    Sound& Audio() { return *_sound; }
    double DeltaTime() const { return _deltaTime; }
    std::int64_t Frame() const { return _frame; }

private:
    WindowGame() = default;
    void UpdateScreen();
    // Points the window's input, the HUD and the sounds at the scene's objects. Again after the scene is
    // rebuilt in place (the debug panel's reset): what they held of the old scene is gone.
    void BindScene();

    std::unique_ptr<Engine::PreferenceStore> _previousStore;
    bool _storeInstalled = false;
    std::unique_ptr<GameWindow> _window;
    std::unique_ptr<Game> _game;
    std::unique_ptr<Engine::World> _world;
    const Level::LevelScene* _scene = nullptr;
    std::unique_ptr<GameHud> _hud;
    std::unique_ptr<Sound> _sound;
    std::unique_ptr<GameSounds> _sounds;
    WindowInput _input;
    Engine::Ref<Engine::Joystick> _boundJoystick;  // the scene's stick when it was bound
    double _deltaTime = 1.0 / 60.0;
    std::int64_t _frame = 0;
    bool _quit = false;
    bool _paused = false;
    bool _finished = false;
    int _escapes = 0;  // pressed since the last frame
};

}  // namespace Cradlewick::App
