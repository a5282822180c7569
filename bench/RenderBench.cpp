// The window's frames: the sandbox at its busiest (extra rows of people, notes and babies in the second
// area, the camera looking down the length of it) drawn at 540 x 960 with vsync off, each frame finished
// on the GPU (glFinish) so that a software renderer's work is counted. Reports the median frames per
// second, the 99th percentile frame time, the draw calls of a frame, and the window's start up to its
// first finished frame; peak memory of the process as peak_rss_mb.
//
// Needs an OpenGL 3.3 context: under X (Xvfb) as it is, else through SDL's offscreen driver, chosen
// here when no display is set. Run on two cores as: LP_NUM_THREADS=2 taskset -c 0,1 cradlewick_render_bench
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "app/window/WindowGame.h"
#include "engine/input/InputSource.h"
#include "engine/input/Joystick.h"
#include "render/Gl.h"

namespace {

using Cradlewick::App::WindowGame;
using Cradlewick::App::WindowGameSettings;
using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 20;  // shader compilation and first uploads

WindowGameSettings BusySettings() {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowGameSettings settings;
    settings.window.vsync = false;
    settings.sound = false;
    settings.sandbox.busyRows = 4;
    settings.sandbox.playerStart = {0.0f, 0.0f, 14.0f};
    return settings;
}

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BusySandboxFrame(benchmark::State& state) {
    std::string error;
    auto game = WindowGame::Start(BusySettings(), error);
    if (!game) {
        state.SkipWithError(("no OpenGL 3.3 context: " + error).c_str());
        return;
    }
    // The player walks up and down the busy room, so the camera moves as in play.
    Engine::Joystick& stick = *game->Scene().joystick;
    stick._position = {270.0f, 300.0f};
    game->Scene().input->PointerDown(0, stick._position);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        game->Step();
        game->Draw();
        glFinish();
        game->Present();
    }
    std::vector<double> seconds;
    seconds.reserve(4096);
    int drawCalls = 0, worldDrawCalls = 0;
    std::size_t instances = 0;
    std::int64_t frame = 0;
    for (auto _ : state) {
        const float phase = static_cast<float>((frame++ / 90) % 2);
        game->Scene().input->PointerMove(0, stick._position + Engine::Vec2{0.0f, (phase * 2.0f - 1.0f) * stick._radius * 0.6f});
        const auto start = Clock::now();
        game->Step();
        const auto report = game->Draw();
        glFinish();
        game->Present();
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        drawCalls = report.DrawCalls();
        worldDrawCalls = report.world.drawCalls;
        instances = report.world.instances;
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    const double p99 = seconds[std::min(seconds.size() - 1, seconds.size() * 99 / 100)];
    state.counters["median_fps"] = 1.0 / median;
    state.counters["p99_ms"] = p99 * 1e3;
    state.counters["draw_calls"] = drawCalls;
    state.counters["world_draw_calls"] = worldDrawCalls;
    state.counters["instances"] = static_cast<double>(instances);
    state.counters["peak_rss_mb"] = PeakRssMegabytes();
    state.SetLabel(game->Window().GlDescription());
}
BENCHMARK(BM_BusySandboxFrame)->Iterations(1500)->Unit(benchmark::kMillisecond);

// From nothing to the first finished frame: SDL's video, the window and context, shaders, the HUD's
// font atlas, the scene, one world frame and its drawing.
void BM_WindowStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        std::string error;
        auto game = WindowGame::Start(BusySettings(), error);
        if (!game) {
            state.SkipWithError(("no OpenGL 3.3 context: " + error).c_str());
            return;
        }
        game->Step();
        game->Draw();
        glFinish();
        game->Present();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        game.reset();
    }
    state.counters["peak_rss_mb"] = PeakRssMegabytes();
}
BENCHMARK(BM_WindowStartToFirstFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
