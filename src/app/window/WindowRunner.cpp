/*
 * Runs the window's loop of events, one game step, drawing and showing the frame, until the player
 * quits or the wanted picture is written. A picture run goes without vsync, pacing and pausing.
 * After the loop the session is finished first, then the window is destroyed, and the session's
 * result decides the exit status.
 */
#include "app/window/WindowRunner.h"

#include <cstdlib>
#include <string_view>

#include "app/window/FramePacer.h"
#include "app/window/WindowGame.h"

namespace Cradlewick::App {

int RunWindow(const Options& options, std::unique_ptr<Game> game, std::optional<InputPlayer> script, std::ostream& out,
              std::ostream& err) {
    const bool screenshot = !options.screenshot.empty();
    WindowGameSettings settings;
    settings.options = options;
    settings.window.width = options.windowWidth;
    settings.window.height = options.windowHeight;
    settings.window.vsync = !screenshot;
    settings.window.needsDisplay = !screenshot;
    // A picture's run goes as fast as it can: no speaker could follow it, but a file can (Sound.h).
    const char* audioDriver = std::getenv("SDL_AUDIODRIVER");
    settings.sound = !screenshot || (audioDriver && std::string_view(audioDriver) == "disk");
    std::string error;
    StartFailure failure = StartFailure::None;
    std::unique_ptr<WindowGame> window =
        WindowGame::Start(settings, std::move(game), std::move(script), error, &failure);
    if (!window) {
        if (failure == StartFailure::Window)
            err << "cradlewick: cannot open the game window (" << error
                << "); run it headless instead, e.g. cradlewick --headless --seconds 60 (exit status 1)\n";
        else
            err << "cradlewick: " << error << '\n';
        return 1;
    }

    FramePacer pacer;
    while (!window->QuitRequested()) {
        window->PumpEvents();
        if (window->Paused() && !screenshot) {
            // With a null event SDL leaves what arrives in its queue, so the next PumpEvents still
            // gets it.
            SDL_WaitEventTimeout(nullptr, 100);
            pacer.Reset();
            continue;
        }
        // Frame() may already be at the target, as with --frames 0: then the picture shows the
        // game unstepped.
        if (!(screenshot && window->Frame() >= options.frames)) window->Step();
        window->Draw();
        if (screenshot && window->Frame() >= options.frames) {
            // Read before Present: after a swap the back buffer's contents are undefined.
            const Render::Picture picture = window->Capture();
            if (!Render::WritePng(picture, options.screenshot)) {
                err << "cradlewick: " << options.screenshot.string() << ": cannot write the picture\n";
                return 1;
            }
            out << "cradlewick: wrote " << options.screenshot.string() << " (" << picture.width << "x"
                << picture.height << ", " << window->Frame() << " frames)\n";
            break;
        }
        window->Present();
        if (!screenshot) pacer.Wait();
    }
    // Only the first Finish returns the session's result; the destructor's own call then gets an
    // empty one.
    const SessionEnd end = window->Finish();
    window.reset();
    return WriteRunEnd(end, options, err);
}

}  // namespace Cradlewick::App
