#pragma once
// WindowGame: one session of the game in a window: the window, its input, the HUD's model and the
// sound around a Session (the store, the analytics client, the world with the game, the recording: the
// same session a headless run plays). RunWindow (WindowRunner.h) drives it in a loop; tests and the
// benchmark drive it frame by frame.
//
// A frame is: PumpEvents (window input into the scene), Step (the session's frame, with the HUD's
// presses and the Escape keys as the window's input, then the HUD and the sounds), Draw (world and
// HUD), then Capture if a picture is wanted, then Present. Finish (or destroying it) closes the session,
// writing the game's outputs (--timeline, --dump-state); then the window closes. One at a time; main
// thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/cli/Options.h"
#include "app/game/Game.h"
#include "app/input/InputPlayer.h"
#include "app/session/Session.h"
#include "app/window/GameHud.h"
#include "app/window/GameSounds.h"
#include "app/window/GameWindow.h"
#include "app/window/Sound.h"
#include "app/window/WindowInput.h"
#include "base/Ref.h"
#include "engine/input/Joystick.h"
#include "render/CameraView.h"
#include "render/Screenshot.h"

namespace Engine {
class World;
}  // namespace Engine
namespace Cradlewick::Level {
struct LevelScene;
}

namespace Cradlewick::App {

struct WindowGameSettings {
    WindowSettings window;
    // The run's seed, step, level (empty: the default level), store (empty: an in-memory one, for tests
    // and the benchmark) and recording, and whether the bot plays.
    Options options;
    bool sound = true;
};

struct FrameReport {
    Render::FrameStats world;
    int hudDrawCalls = 0;
    int DrawCalls() const { return world.drawCalls + hudDrawCalls; }
};

// Why WindowGame::Start gave no game.
enum class StartFailure { None, Level, Window, Recording, StoreInUse };

class WindowGame final : private FrameHost {
public:
    // The hospital game of the settings' level. Null with `error` set when the level cannot be read
    // (nothing was opened), the window cannot be opened (nothing was written: the session is opened
    // after it), the recording cannot be opened or the store is in use by another game (nothing was
    // written). `failure`, if given, tells which.
    static std::unique_ptr<WindowGame> Start(const WindowGameSettings& settings, std::string& error,
                                             StartFailure* failure = nullptr);
    // A game checked already, and the script to play into it (RunWindow).
    static std::unique_ptr<WindowGame> Start(const WindowGameSettings& settings, std::unique_ptr<Game> game,
                                             std::optional<InputPlayer> script, std::string& error,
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

    // One frame of the session: the HUD's button presses and the Escape presses since the last frame
    // are its input, after the script's.
    void Step();
    // The world, handed to the renderer, then the HUD over it.
    FrameReport Draw();
    // Draw's two halves, for timing each alone (the benchmark): the world from the main camera (or the
    // background without one), then the HUD, which reads the view the world was drawn from.
    Render::FrameStats DrawWorld();
    int DrawHud();
    Render::Picture Capture() const;
    void Present() { _window->Swap(); }
    // Ends the game: the HUD and the sounds go, then the session closes (the game's outputs, the world,
    // the store); what it reports goes to WriteRunEnd. Once; nothing but destroying it follows.
    SessionEnd Finish();

    Engine::World& World() { return _session->World(); }
    // The game past the recording.
    Game& GetGame() { return _session->GetGame(); }
    const Level::LevelScene& Scene() const { return *_scene; }
    GameHud& Hud() { return *_hud; }
    GameWindow& Window() { return *_window; }
    Sound& Audio() { return *_sound; }
    double DeltaTime() const { return _session->DeltaTime(); }
    std::int64_t Frame() const { return _session->Frame(); }

private:
    WindowGame() = default;
    void FrameInput(IInputSink& input) override;
    void BeforeWorldFrame() override;
    void UpdateScreen();
    // Points the window's input, the HUD and the sounds at the scene's objects. Again after the scene is
    // rebuilt in place (the debug panel's reset): what they held of the old scene is gone.
    void BindScene();

    std::unique_ptr<GameWindow> _window;
    std::unique_ptr<Session> _session;
    const Level::LevelScene* _scene = nullptr;
    std::unique_ptr<GameHud> _hud;
    std::unique_ptr<Sound> _sound;
    std::unique_ptr<GameSounds> _sounds;
    WindowInput _input;
    Engine::Ref<Engine::Joystick> _boundJoystick;  // the scene's stick when it was bound
    bool _quit = false;
    bool _paused = false;
    bool _finished = false;
    int _escapes = 0;  // pressed since the last frame
    std::optional<Render::CameraView> _view;  // the last DrawWorld's, for the HUD's world labels
};

}  // namespace Cradlewick::App
