// The game in a page of its own, for the browser's save test (scripts/web/browser-save-test): a run
// without --headless plays in the page's animation frames instead of a window, each frame stepping the
// game Module.harnessSpeed fixed steps (default 1) until Module.harnessFrames steps (0: endless; the
// window's options have no length), and tells the page how it stands after each frame
// (Module.harnessFrame(detail, done)). The saves go through web/storage.js as in the game's page.
#include <emscripten.h>

#include <cstdint>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/cli/Product.h"
#include "app/game/HospitalButtons.h"
#include "app/game/HospitalGame.h"
#include "app/session/Session.h"

EM_JS(int, harness_speed, (), { return Module.harnessSpeed || 1; });
EM_JS(int, harness_frames, (), { return Module.harnessFrames || 0; });
EM_JS(void, harness_frame, (const char* detail, int done), { Module.harnessFrame(UTF8ToString(detail), done); });

namespace Cradlewick::App {
namespace {

struct PageRun {
    Options options;
    std::unique_ptr<Session> session;
    int speed = 1;
    std::int64_t frames = 0;
};

PageRun& Run() {
    static PageRun run;
    return run;
}

void Frame() {
    PageRun& run = Run();
    Session& session = *run.session;
    for (int i = 0; i < run.speed && (run.frames == 0 || session.Frame() < run.frames); ++i) session.Step();
    const std::string detail = session.GetGame().ProgressDetail(session.World());
    const bool done = run.frames != 0 && session.Frame() >= run.frames;
    if (done) {
        emscripten_cancel_main_loop();
        WriteRunEnd(session.Close(), run.options, std::cerr);
        run.session.reset();
    }
    harness_frame(detail.c_str(), done ? 1 : 0);
}

int RunInPage(const Options& options, std::unique_ptr<Game> game, std::optional<InputPlayer> script, std::ostream&,
              std::ostream& err) {
    SessionSettings settings;
    settings.options = options;
    std::string failure;
    std::unique_ptr<Session> session = Session::Open(settings, std::move(game), std::move(script), failure);
    if (!session) {
        err << "cradlewick: " << failure << '\n';
        return 1;
    }
    PageRun& run = Run();
    run.options = options;
    run.session = std::move(session);
    run.speed = harness_speed();
    run.frames = harness_frames();
    emscripten_set_main_loop(&Frame, 0, false);
    return 0;
}

}  // namespace
}  // namespace Cradlewick::App

int main(int argc, char** argv) {
    using namespace Cradlewick::App;
    Engine::SetLogHook(LogAsTheGame);
    Engine::Analytics::SetSettingsSources(AnalyticsSettingsSources());
    try {
        AppEnvironment environment;
        environment.defaults = SystemOptionDefaults();
        environment.prepareGame = PrepareHospitalGame;
        environment.checkClick = RefuseHospitalClick;
        environment.runWindow = RunInPage;
        return RunApp(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, environment);
    } catch (const std::exception& error) {
        std::cerr << "cradlewick: stopped by an error: " << error.what() << '\n';
        return 1;
    }
}
