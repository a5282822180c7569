#include "app/window/WindowGame.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "render/CameraView.h"

namespace Cradlewick::App {

std::unique_ptr<WindowGame> WindowGame::Start(const WindowGameSettings& settings, std::string& error) {
    std::unique_ptr<WindowGame> game(new WindowGame());
    game->_window = GameWindow::Open(settings.window, error);
    if (!game->_window) return nullptr;

    std::unique_ptr<Engine::PreferenceStore> store;
    if (settings.prefs.empty()) store = std::make_unique<Engine::MemoryPreferenceStore>();
    else store = std::make_unique<Engine::SqlitePreferenceStore>(settings.prefs);
    game->_previousStore = Engine::SetPreferences(std::move(store));
    game->_storeInstalled = true;

    game->_deltaTime = settings.deltaTime;
    game->_world = std::make_unique<Engine::World>(Engine::WorldSettings{settings.seed});
    SandboxSettings sandbox = settings.sandbox;
    // The stick's size is given for a 540 px wide screen.
    sandbox.joystickRadius *= game->_window->DrawablePixels().x / Render::HudLayout::kReferenceWidth;
    game->_scene = LoadSandboxScene(*game->_world, sandbox);
    game->_input.SetTargets(game->_scene.input, game->_scene.joystick);
    game->UpdateScreen();
    game->_sound = settings.sound ? OpenSdlSound() : SilentSound();
    return game;
}

WindowGame::~WindowGame() {
    _sound.reset();
    if (_world) _world->UnloadScene();
    _scene.hud.reset();
    _world.reset();
    if (_storeInstalled) {
        Engine::Preferences().Flush();
        Engine::SetPreferences(std::move(_previousStore));
    }
    _window.reset();
}

void WindowGame::UpdateScreen() { _input.SetScreen(_window->WindowPoints(), _window->DrawablePixels()); }

void WindowGame::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    if (paused) {
        _input.ReleaseAll();
        // As phone games do: whatever happened so far is safe before the app may be killed.
        Engine::Preferences().Flush();
    }
}

void WindowGame::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (_window->Hud().ProcessEvent(event)) continue;
        switch (_input.Handle(event)) {
            case WindowAction::Quit: _quit = true; break;
            case WindowAction::Pause: SetPaused(true); break;
            case WindowAction::Resume: SetPaused(false); break;
            case WindowAction::Escape: ++_escapes; break;
            case WindowAction::ToggleMute:
                _sound->SetMuted(!_sound->IsMuted());
                if (!_sound->IsMuted()) _sound->Play(SoundKind::Pickup);
                break;
            case WindowAction::Resized: UpdateScreen(); break;
            case WindowAction::None: break;
        }
    }
}

void WindowGame::Step() {
    _world->Frame(static_cast<float>(_deltaTime));
    if (Engine::CameraBrain* brain = _scene.brain) brain->Evaluate();
}

FrameReport WindowGame::Draw() {
    FrameReport report;
    const Engine::Vec2 pixels = _window->DrawablePixels();
    Render::Hud::Frame hud;
    hud.layout.windowPoints = _window->WindowPoints();
    hud.layout.drawablePixels = pixels;
    hud.joystick = _scene.joystick;
    hud.model = _scene.hud.get();
    Render::CameraView view;
    if (const Engine::Camera* camera = Engine::Camera::Main(*_world)) {
        const Engine::Transform& pose = camera->GetTransform();
        view = Render::CameraView::FromPose({pose.Position(), pose.Rotation(), camera->_fieldOfView}, pixels);
        report.world = _window->Renderer().Draw(*_world, view);
        hud.view = &view;
    } else {
        _window->Renderer().Clear(pixels);
    }
    report.hudDrawCalls = _window->Hud().Draw(hud);
    return report;
}

Render::Picture WindowGame::Capture() const {
    const Engine::Vec2 pixels = _window->DrawablePixels();
    return Render::ReadFramebuffer(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
}

}  // namespace Cradlewick::App
