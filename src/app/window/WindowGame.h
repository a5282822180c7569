#pragma once
// WindowGame: one session of the game in a window: the preference store installed for the session,
// the world with its scene (the sandbox until the level exists), the window, its input and the sound.
// RunWindow (WindowRunner.h) drives it in a loop; tests and the benchmark drive it frame by frame.
//
// A frame is: PumpEvents (input into the scene), Step (one World::Frame, then the camera brain), Draw
// (world and HUD), then Capture if a picture is wanted, then Present. Destroying it tears the world down,
// flushes and closes the store (putting back the one installed before) and closes the window.
// One at a time; main thread only.
#include <filesystem>
#include <memory>
#include <string>

#include "app/window/GameWindow.h"
#include "app/window/SandboxScene.h"
#include "app/window/Sound.h"
#include "app/window/WindowInput.h"
#include "render/Screenshot.h"

namespace Engine {
class PreferenceStore;
class World;
}  // namespace Engine

namespace Cradlewick::App {

struct WindowGameSettings {
    WindowSettings window;
    std::uint32_t seed = 1;
    std::filesystem::path prefs;  // the SQLite store; empty: an in-memory one (tests, benchmark)
    double deltaTime = 1.0 / 60.0;
    bool sound = true;
    SandboxSettings sandbox;
};

struct FrameReport {
    Render::FrameStats world;
    int hudDrawCalls = 0;
    int DrawCalls() const { return world.drawCalls + hudDrawCalls; }
};

class WindowGame {
public:
    // Null with `error` set when the window cannot be opened (then nothing was written).
    static std::unique_ptr<WindowGame> Start(const WindowGameSettings& settings, std::string& error);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Handles the pending window events; the actions the app must take are counted into the flags below.
    void PumpEvents();
    bool QuitRequested() const { return _quit; }
    bool Paused() const { return _paused; }
    // Pauses (releasing the pointers and keys, committing the store) or resumes.
    void SetPaused(bool paused);

    void Step();
    FrameReport Draw();
    Render::Picture Capture() const;
    void Present() { _window->Swap(); }

    Engine::World& World() { return *_world; }
    SandboxScene& Scene() { return _scene; }
    GameWindow& Window() { return *_window; }
    Sound& Audio() { return *_sound; }
    double DeltaTime() const { return _deltaTime; }
    std::int64_t EscapePresses() const { return _escapes; }

private:
    WindowGame() = default;
    void UpdateScreen();

    std::unique_ptr<Engine::PreferenceStore> _previousStore;
    bool _storeInstalled = false;
    std::unique_ptr<GameWindow> _window;
    std::unique_ptr<Engine::World> _world;
    SandboxScene _scene;
    std::unique_ptr<Sound> _sound;
    WindowInput _input;
    double _deltaTime = 1.0 / 60.0;
    bool _quit = false;
    bool _paused = false;
    std::int64_t _escapes = 0;
};

}  // namespace Cradlewick::App
