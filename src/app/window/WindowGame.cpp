#include "app/window/WindowGame.h"

#include "app/cli/DefaultLevelPath.h"
#include "app/game/HospitalGame.h"
#include "app/headless/HeadlessRunner.h"
#include "base/MemoryPreferenceStore.h"
#include "base/PreferenceStore.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "level/LevelScene.h"
#include "render/CameraView.h"

namespace Cradlewick::App {

std::unique_ptr<WindowGame> WindowGame::Start(const WindowGameSettings& settings, std::string& error,
                                              StartFailure* failure) {
    const auto fail = [&](StartFailure why) {
        if (failure) *failure = why;
        return nullptr;
    };
    if (failure) *failure = StartFailure::None;
    Options options = settings.options;
    if (options.level.empty()) options.level = DefaultLevelPath();
    PreparedGame prepared = PrepareHospitalGame(options);
    if (!prepared.game) {
        error = prepared.error;
        return fail(StartFailure::Level);
    }
    std::unique_ptr<Engine::PreferenceStore> store;
    if (options.prefs.empty()) {
        store = std::make_unique<Engine::MemoryPreferenceStore>();
    } else {
        auto file = std::make_unique<Engine::SqlitePreferenceStore>(options.prefs);
        if (file->IsHeldByAnotherGame()) {
            error = StoreInUse(options.prefs);
            return fail(StartFailure::StoreInUse);
        }
        store = std::move(file);
    }
    std::unique_ptr<WindowGame> game(new WindowGame());
    game->_game = std::move(prepared.game);
    game->_window = GameWindow::Open(settings.window, error);
    if (!game->_window) return fail(StartFailure::Window);

    game->_previousStore = Engine::SetPreferences(std::move(store));
    game->_storeInstalled = true;

    game->_deltaTime = options.deltaTime;
    game->_world = std::make_unique<Engine::World>(Engine::WorldSettings{options.seed});
    game->_world->LoadScene([&](Engine::World& world) { game->_game->Load(world); });
    game->_scene = game->_game->Scene();
    static const Level::LevelScene none;
    if (!game->_scene) game->_scene = &none;
    game->UpdateScreen();
    game->_sound = settings.sound ? OpenSdlSound() : SilentSound();
    game->BindScene();
    return game;
}

void WindowGame::BindScene() {
    Engine::Joystick* joystick = _scene->joystick.Get();
    // The stick's size is given for a 540 px wide screen.
    if (joystick) joystick->_radius *= _window->DrawablePixels().x / Render::HudLayout::kReferenceWidth;
    _boundJoystick = joystick;
    _input.SetTargets(_scene->input.Get(), joystick);
    _sounds.reset();
    _hud = std::make_unique<GameHud>(*_scene);
    _sounds = std::make_unique<GameSounds>(*_scene, *_sound);
}

WindowGame::~WindowGame() {
    Finish();
    _sounds.reset();
    _sound.reset();
    _hud.reset();
    if (_world) _world->UnloadScene();
    _world.reset();
    _game.reset();
    if (_storeInstalled) {
        Engine::Preferences().Flush();
        Engine::SetPreferences(std::move(_previousStore));
    }
    _window.reset();
}

std::string WindowGame::Finish() {
    if (_finished || !_world || !_game) return {};
    _finished = true;
    return _game->AfterRun(*_world);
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
        // The pointers and keys reach the scene's input between frames, as the game's clicks do.
        WindowAction action = WindowAction::None;
        _world->RunBetweenFrames([&] { action = _input.Handle(event); });
        switch (action) {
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

void WindowGame::Step(double frameTime, IInputSink& sink) {
    ++_frame;
    _hud->DeliverPresses(sink);
    for (; _escapes > 0; --_escapes) sink.Key("escape");
    _game->BeforeFrame(*_world, frameTime, sink);
    // A reset rebuilt the scene: the old stick is gone, and a new one stands in its place.
    if (_scene->joystick.Get() != _boundJoystick.Get()) BindScene();
    _world->Frame(static_cast<float>(_deltaTime));
    _game->AfterFrame(*_world, frameTime);
    _hud->Update(*_world, static_cast<float>(_deltaTime));
    _sounds->Update(_hud->Widgets(), _world->Time());
}

void WindowGame::Step() { Step(FrameTime(_frame + 1, _deltaTime), *_game); }

FrameReport WindowGame::Draw() {
    FrameReport report;
    const Engine::Vec2 pixels = _window->DrawablePixels();
    Render::Hud::Frame hud;
    hud.layout.windowPoints = _window->WindowPoints();
    hud.layout.drawablePixels = pixels;
    hud.joystick = _scene->joystick.Get();
    hud.model = _hud.get();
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
