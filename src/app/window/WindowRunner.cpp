#include "app/window/WindowRunner.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/cli/NumberText.h"
#include "app/headless/HeadlessRunner.h"
#include "app/input/InputRecorder.h"
#include "app/window/FramePacer.h"
#include "app/window/WindowGame.h"
#include "engine/input/Joystick.h"
#include "engine/input/JoystickDriver.h"

namespace Cradlewick::App {

namespace {

// Scripted input for the sandbox: the stick through a thumb of its own; buttons and keys are only
// passed on to the recording (the sandbox has none of the game's buttons).
class SandboxScriptSink final : public IInputSink {
public:
    SandboxScriptSink(Engine::Joystick& joystick, IInputSink* next) : _driver(joystick, kScriptPointer), _next(next) {}

    void SetJoystick(float x, float y) override {
        if (x == 0.0f && y == 0.0f) _driver.Release();
        else _driver.Hold({x, y});
    }
    void Click(std::string_view name) override {
        if (_next) _next->Click(name);
    }
    void Key(std::string_view name) override {
        if (_next) _next->Key(name);
    }

private:
    static constexpr int kScriptPointer = 1 << 30;  // apart from the mouse's and the fingers' ids
    Engine::JoystickDriver _driver;
    IInputSink* _next;
};

}  // namespace

int RunWindow(const Options& options, std::optional<InputPlayer>& script, std::ostream& out, std::ostream& err) {
    const bool screenshot = !options.screenshot.empty();
    WindowGameSettings settings;
    settings.seed = options.seed;
    settings.prefs = options.prefs;
    settings.deltaTime = options.deltaTime;
    settings.window.vsync = !screenshot;
    settings.window.needsDisplay = !screenshot;
    settings.sound = !screenshot;

    std::string error;
    std::unique_ptr<WindowGame> game = WindowGame::Start(settings, error);
    if (!game) {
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
    SandboxScriptSink scriptSink(*game->Scene().joystick, recorder ? &*recorder : nullptr);

    FramePacer pacer;
    std::int64_t frame = 0;
    std::int64_t escapesSeen = 0;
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
            if (script) script->PlayUntil(time, scriptSink);
            if (recorder) {
                for (; escapesSeen < game->EscapePresses(); ++escapesSeen) recorder->Key("escape");
                const Engine::Vec2 stick = glm::clamp(game->Scene().joystick->Direction(), -1.0f, 1.0f);
                recorder->SetJoystick(stick.x, stick.y);
            }
            game->Step();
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
    game.reset();
    recordFile.close();
    if (!options.record.empty() && recordFile.fail()) {
        err << "cradlewick: " << options.record.string() << ": writing the recording failed\n";
        return 1;
    }
    return 0;
}

}  // namespace Cradlewick::App
