#include "app/window/WindowRunner.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/cli/NumberText.h"
#include "app/headless/HeadlessRunner.h"
#include "app/input/InputRecorder.h"
#include "app/window/FramePacer.h"
#include "app/window/WindowGame.h"
#include "engine/input/Joystick.h"
#include "level/LevelScene.h"

namespace Cradlewick::App {

namespace {

// The frame's input: into the game, and clicks and keys also into the recording. The stick is recorded
// as the game sees it each frame (the mouse and fingers drive it without passing through here).
class FrameInput final : public IInputSink {
public:
    FrameInput(IInputSink& game, InputRecorder* recorder) : _game(game), _recorder(recorder) {}
    void SetJoystick(float x, float y) override { _game.SetJoystick(x, y); }
    void Click(std::string_view name) override {
        if (_recorder) _recorder->Click(name);
        _game.Click(name);
    }
    void Key(std::string_view name) override {
        if (_recorder) _recorder->Key(name);
        _game.Key(name);
    }

private:
    IInputSink& _game;
    InputRecorder* _recorder;
};

}  // namespace

int RunWindow(const Options& options, std::optional<InputPlayer>& script, std::ostream& out, std::ostream& err) {
    const bool screenshot = !options.screenshot.empty();
    WindowGameSettings settings;
    settings.options = options;
    settings.window.vsync = !screenshot;
    settings.window.needsDisplay = !screenshot;
    settings.sound = !screenshot;
    std::string error;
    StartFailure failure = StartFailure::None;
    std::unique_ptr<WindowGame> game = WindowGame::Start(settings, error, &failure);
    if (!game) {
        if (failure == StartFailure::Level || failure == StartFailure::StoreInUse) {
            err << "cradlewick: " << error << '\n';
            return failure == StartFailure::Level ? kUsageErrorStatus : 1;
        }
        err << "cradlewick: cannot open the game window (" << error
            << "); run it headless instead, e.g. cradlewick --headless --seconds 60 (exit status 1)\n";
        return 1;
    }

    std::ofstream recordFile;
    std::optional<InputRecorder> recorder;
    if (!options.record.empty()) {
        recordFile.open(options.record, std::ios::binary | std::ios::trunc);
        if (!recordFile) {
            err << "cradlewick: " << options.record.string() << ": cannot write: " << std::strerror(errno ? errno : EIO)
                << '\n';
            return 1;
        }
        recorder.emplace(recordFile);
        recorder->WriteComment("recorded by cradlewick; replay with --input FILE --seed " +
                               std::to_string(options.seed) + " --dt " + FormatShortest(options.deltaTime));
    }
    FrameInput input(game->GetGame(), recorder ? &*recorder : nullptr);

    FramePacer pacer;
    std::int64_t frame = 0;
    while (!game->QuitRequested()) {
        game->PumpEvents();
        if (game->Paused() && !screenshot) {
            SDL_WaitEventTimeout(nullptr, 100);
            pacer.Reset();
            continue;
        }
        if (!(screenshot && frame >= options.frames)) {
            ++frame;
            const double time = FrameTime(frame, options.deltaTime);
            if (recorder) recorder->SetTime(time);
            if (script) script->PlayUntil(time, input);
            if (recorder) {
                const Engine::Joystick* stick = game->Scene().joystick.Get();
                const Engine::Vec2 direction = stick ? glm::clamp(stick->Direction(), -1.0f, 1.0f) : Engine::Vec2{0.0f};
                recorder->SetJoystick(direction.x, direction.y);
            }
            game->Step(time, input);
        }
        game->Draw();
        if (screenshot && frame >= options.frames) {
            const Render::Picture picture = game->Capture();
            if (!Render::WritePng(picture, options.screenshot)) {
                err << "cradlewick: " << options.screenshot.string() << ": cannot write the picture\n";
                return 1;
            }
            out << "cradlewick: wrote " << options.screenshot.string() << " (" << picture.width << "x"
                << picture.height << ", " << frame << " frames)\n";
            break;
        }
        game->Present();
        if (!screenshot) pacer.Wait();
    }
    const std::string outputError = game->Finish();
    game.reset();
    recordFile.close();
    if (!options.record.empty() && recordFile.fail()) {
        err << "cradlewick: " << options.record.string() << ": writing the recording failed\n";
        return 1;
    }
    if (!outputError.empty()) {
        err << "cradlewick: " << outputError << '\n';
        return 1;
    }
    return 0;
}

}  // namespace Cradlewick::App
