#include "app/window/WindowGame.h"

#include "app/cli/DefaultLevelPath.h"
#include "app/game/HospitalGame.h"
#include "base/PreferenceStore.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "level/LevelScene.h"
#include "render/CameraView.h"
#include "render/Gl.h"

namespace Cradlewick::App {

std::unique_ptr<WindowGame> WindowGame::Start(const WindowGameSettings& settings, std::string& error,
                                              StartFailure* failure) {
    if (failure) *failure = StartFailure::None;
    Options options = settings.options;
    if (options.level.empty()) options.level = DefaultLevelPath();
    PreparedGame prepared = PrepareHospitalGame(options);
    if (!prepared.game) {
        error = prepared.error;
        if (failure) *failure = StartFailure::Level;
        return nullptr;
    }
    WindowGameSettings checked = settings;
    checked.options = options;
    return Start(checked, std::move(prepared.game), std::nullopt, error, failure);
}

std::unique_ptr<WindowGame> WindowGame::Start(const WindowGameSettings& settings, std::unique_ptr<Game> game,
                                              std::optional<InputPlayer> script, std::string& error,
                                              StartFailure* failure) {
    const auto fail = [&](StartFailure why) {
        if (failure) *failure = why;
        return nullptr;
    };
    if (failure) *failure = StartFailure::None;
    std::unique_ptr<WindowGame> window(new WindowGame());
    window->_window = GameWindow::Open(settings.window, error);
    if (!window->_window) return fail(StartFailure::Window);

    SessionSettings session;
    session.options = settings.options;
    // The mouse and fingers drive the scene's stick directly, so a player's game is recorded from it. A
    // bot or a script hands the game its stick as numbers: those are recorded as handed over, as headless,
    // since the stick read back from the scene is not exactly the number given and the replay would
    // drift from the game it recorded.
    session.recordStickFromScene = !settings.options.autoplay && !script;
    session.endSaysUnsaved = false;
    SessionFailure why = SessionFailure::None;
    window->_session = Session::Open(session, std::move(game), std::move(script), error, &why);
    if (!window->_session)
        return fail(why == SessionFailure::Recording ? StartFailure::Recording : StartFailure::StoreInUse);

    window->_scene = window->GetGame().Scene();
    static const Level::LevelScene none;
    if (!window->_scene) window->_scene = &none;
    window->UpdateScreen();
    window->_sound = settings.sound ? OpenSdlSound() : SilentSound();
    window->BindScene();
    return window;
}

void WindowGame::BindScene() {
    Engine::Joystick* joystick = _scene->joystick.Get();
    // The stick's size is given for the 540 x 960 screen, scaled as the rest of the HUD.
    if (joystick) joystick->_radius *= Render::HudLayout{_window->WindowPoints(), _window->DrawablePixels()}.UiScale();
    _boundJoystick = joystick;
    _input.SetTargets(_scene->input.Get(), joystick);
    _sounds.reset();
    _hud = std::make_unique<GameHud>(*_scene);
    _sounds = std::make_unique<GameSounds>(*_scene, *_sound);
}

WindowGame::~WindowGame() {
    if (_session) Finish();
    _sound.reset();
    _session.reset();
    _window.reset();
}

SessionEnd WindowGame::Finish() {
    if (_finished) return {};
    _finished = true;
    // What listens to the scene goes before the world does; the world frees everything in it.
    _sounds.reset();
    _hud.reset();
    return _session->Close();
}

void WindowGame::UpdateScreen() { _input.SetScreen(_window->WindowPoints(), _window->DrawablePixels()); }

void WindowGame::SetPaused(bool paused) {
    // Losing focus and being minimized can both ask for a pause; the second request does no work.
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
        World().RunBetweenFrames([&] { action = _input.Handle(event); });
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

void WindowGame::Step() {
    _session->Step(this);
    const float step = static_cast<float>(_session->DeltaTime());
    _hud->Update(World(), step);
    _sounds->Update(_hud->Widgets(), World().Time());
    // After the frame's effects were started: they begin at this frame's slice of a clocked sound.
    _sound->Advance(_session->DeltaTime());
}

void WindowGame::FrameInput(IInputSink& input) {
    _hud->DeliverPresses(input);
    for (; _escapes > 0; --_escapes) input.Key("escape");
}

void WindowGame::BeforeWorldFrame() {
    // A reset rebuilt the scene: the old stick is gone, and a new one stands in its place.
    if (_scene->joystick.Get() != _boundJoystick.Get()) BindScene();
}

FrameReport WindowGame::Draw() {
    FrameReport report;
    report.world = DrawWorld();
    // The world's drawing goes to the renderer now: a software one rasterises it while the HUD is laid
    // out and submitted, instead of after.
    glFlush();
    report.hudDrawCalls = DrawHud();
    return report;
}

Render::FrameStats WindowGame::DrawWorld() {
    const Engine::Vec2 pixels = _window->DrawablePixels();
    _view.reset();
    if (const Engine::Camera* camera = Engine::Camera::Main(World())) {
        const Engine::Transform& pose = camera->GetTransform();
        _view = Render::CameraView::FromPose({pose.Position(), pose.Rotation(), camera->_fieldOfView}, pixels);
        return _window->Renderer().Draw(World(), *_view);
    }
    _window->Renderer().Clear(pixels);
    return {};
}

int WindowGame::DrawHud() {
    Render::Hud::Frame hud;
    hud.layout.windowPoints = _window->WindowPoints();
    hud.layout.drawablePixels = _window->DrawablePixels();
    hud.joystick = _scene->joystick.Get();
    hud.model = _hud.get();
    hud.view = _view ? &*_view : nullptr;
    return _window->Hud().Draw(hud);
}

Render::Picture WindowGame::Capture() const {
    const Engine::Vec2 pixels = _window->DrawablePixels();
    return Render::ReadFramebuffer(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
}

}  // namespace Cradlewick::App
