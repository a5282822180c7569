// RunWindow in the page: the window game as the browser's animation-frame callback. The browser owns
// the loop, so RunWindow hands the game to it and returns; main returns with the runtime kept alive.
// Each animation frame pumps the events and, when the frame gate lets it, steps the session once by the
// fixed step and draws, so a game in the page plays frame for frame as on the desktop.
#include <emscripten.h>

#include <memory>

#include "app/web/PageReadout.h"
#include "app/window/FrameGate.h"
#include "app/window/WindowGame.h"
#include "app/window/WindowRunner.h"

namespace Cradlewick::App {
namespace {

struct PageGame {
    std::unique_ptr<WindowGame> window;
    FrameGate gate;  // at the run's step (--dt)
    bool drawnOnce = false;
    double lastWork = 0.0;  // milliseconds of the last stepped frame's step and drawing
};

// The page's one game: it lives as long as the page.
PageGame* thePage = nullptr;

void AnimationFrame(void*) {
    PageGame& page = *thePage;
    WindowGame& window = *page.window;
    window.PumpEvents();
    if (window.QuitRequested()) {
        emscripten_cancel_main_loop();
        window.Finish();
        return;
    }
    if (window.Paused()) {
        page.gate.Reset();
        return;
    }
    // A frame the game does not step keeps the picture it has: the canvas shows the last one drawn.
    if (!page.gate.Due(emscripten_get_now() / 1000.0)) return;
    const double started = emscripten_get_now();
    window.Step();
    window.Draw();
    window.Present();
    page.lastWork = emscripten_get_now() - started;
    SetPageReadout(window, page.lastWork);
    if (!page.drawnOnce) {
        page.drawnOnce = true;
        // The page takes its loading bar away.
        EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
    }
}

}  // namespace

int RunWindow(const Options& options, std::unique_ptr<Game> game, std::optional<InputPlayer> script, std::ostream&,
              std::ostream& err) {
    if (!options.screenshot.empty()) {
        err << "cradlewick: --screenshot draws offscreen on the desktop only, not in the page\n";
        return 2;
    }
    if (thePage) {
        err << "cradlewick: the page runs one game\n";
        return 1;
    }
    WindowGameSettings settings;
    settings.options = options;
    settings.window.width = options.windowWidth;
    settings.window.height = options.windowHeight;
    std::string error;
    StartFailure failure = StartFailure::None;
    std::unique_ptr<WindowGame> window =
        WindowGame::Start(settings, std::move(game), std::move(script), error, &failure);
    if (!window) {
        err << "cradlewick: " << error << '\n';
        return 1;
    }
    thePage = new PageGame{std::move(window), FrameGate(options.deltaTime)};
    // 0 frames per second: the browser's animation frames; no simulated infinite loop, so main returns.
    emscripten_set_main_loop_arg(AnimationFrame, nullptr, 0, 0);
    return 0;
}

}  // namespace Cradlewick::App
