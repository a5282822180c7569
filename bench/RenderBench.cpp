// The window's frames: the default hospital at its busiest (a rich store and the bot have bought every
// zone, so all three areas stand with their beds, mothers, babies on the belt and notes in the cash desk;
// the bot keeps walking, so the camera moves as in play) drawn at 540 x 960 with vsync off, each frame
// finished on the GPU (glFinish) so that a software renderer's work is counted. Reports the median frames
// per second, the 99th percentile frame time, the draw calls of a frame, and the window's start up to
// its first finished frame; peak memory of the process as peak_rss_mb. Beside each frame the same window
// draws a bare one (a clear and one full-screen quad with the shapes' shader, finished and presented the
// same way), so bare_ms and frame_over_bare say what the scene costs above the floor of any frame on
// this machine, measured under the same load. Last, the frame's stages are timed apart, each finished
// before the next: step_ms, world_ms, hud_ms and present_ms (medians).
//
// Needs an OpenGL 3.3 context: under X (Xvfb) as it is, else through SDL's offscreen driver, chosen
// here when no display is set. Run on two cores as: LP_NUM_THREADS=2 taskset -c 0,1 cradlewick_render_bench
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "app/window/WindowGame.h"
#include "economy/BuyZonePresenter.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include <unistd.h>
#include "level/LevelScene.h"
#include "render/Gl.h"

namespace {

using Cradlewick::App::WindowGame;
using Cradlewick::App::WindowGameSettings;
using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 20;  // shader compilation and first uploads

// A scratch folder for the runs' stores, removed with its contents.
struct ScratchDirectory {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("cradlewick-render-bench-" + std::to_string(::getpid()));
    ScratchDirectory() { std::filesystem::create_directories(path); }
    ~ScratchDirectory() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
};

constexpr int kBuyingFrames = 60 * 60 * 4;  // four minutes of the bot's play, not drawn

WindowGameSettings BusySettings(const std::filesystem::path& prefs) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    {
        Engine::SqlitePreferenceStore store(prefs);
        store.SetString("MoneyBalance", "{\"_value\":20000}");
        store.Flush();
    }
    WindowGameSettings settings;
    settings.window.vsync = false;
    settings.sound = false;
    settings.options.prefs = prefs;
    settings.options.autoplay = true;
    return settings;
}

int UnlockedZones(const WindowGame& game) {
    int unlocked = 0;
    for (const auto& zone : game.Scene().buyZones) unlocked += zone && zone->CurrentCost() == 0;
    return unlocked;
}

constexpr int kSplitFrames = 300;

double MedianOf(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BusyHospitalFrame(benchmark::State& state) {
    ScratchDirectory dir;
    std::string error;
    WindowGameSettings settings = BusySettings(dir / "busy.db");
    settings.window.samples = static_cast<int>(state.range(0));
    settings.window.multisampleSoftware = true;  // the price of multisampling, on any renderer
    auto game = WindowGame::Start(settings, error);
    if (!game) {
        state.SkipWithError(("no OpenGL 3.3 context: " + error).c_str());
        return;
    }
    for (int i = 0; i < kBuyingFrames; ++i) game->Step();
    for (int i = 0; i < kWarmUpFrames; ++i) {
        game->Step();
        game->Draw();
        glFinish();
        game->Present();
    }
    // The bare frame must cover the screen, or its time says nothing: its quad's colour, not the
    // background, at the middle and at a corner.
    game->Window().Renderer().DrawBare(game->Window().DrawablePixels());
    for (const auto& [x, y] : {std::pair{0.5f, 0.5f}, std::pair{0.01f, 0.01f}}) {
        const Engine::Vec2 pixels = game->Window().DrawablePixels();
        unsigned char rgba[4] = {};
        glReadPixels(static_cast<GLint>(pixels.x * x), static_cast<GLint>(pixels.y * y), 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, rgba);
        const Engine::Vec3 background = game->Window().Renderer().Style().background;
        if (std::abs(rgba[2] / 255.0f - background.z) < 0.05f) {
            state.SkipWithError("the bare frame's quad does not cover the screen");
            return;
        }
    }
    game->Present();
    std::vector<double> seconds, bareSeconds;
    seconds.reserve(4096);
    bareSeconds.reserve(4096);
    int drawCalls = 0, worldDrawCalls = 0;
    std::size_t instances = 0;
    std::size_t busiest = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        game->Step();
        const auto report = game->Draw();
        glFinish();
        game->Present();
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        state.SetIterationTime(seconds.back());
        // Interleaved, so that both see the same share of a busy machine.
        const auto bareStart = Clock::now();
        game->Window().Renderer().DrawBare(game->Window().DrawablePixels());
        glFinish();
        game->Present();
        bareSeconds.push_back(std::chrono::duration<double>(Clock::now() - bareStart).count());
        drawCalls = report.DrawCalls();
        worldDrawCalls = report.world.drawCalls;
        instances = report.world.instances;
        busiest = std::max(busiest, instances);
    }
    // Then the frame's stages one at a time, each finished before the next starts (so the world no longer
    // rasterises while the HUD is laid out): what each costs alone, to tell where a frame's time goes.
    std::vector<double> stepSeconds, worldSeconds, hudSeconds, presentSeconds;
    const auto timed = [](std::vector<double>& into, const auto& stage) {
        const auto partStart = Clock::now();
        stage();
        into.push_back(std::chrono::duration<double>(Clock::now() - partStart).count());
    };
    for (int i = 0; i < kSplitFrames; ++i) {
        timed(stepSeconds, [&] { game->Step(); });
        timed(worldSeconds, [&] {
            game->DrawWorld();
            glFinish();
        });
        timed(hudSeconds, [&] {
            game->DrawHud();
            glFinish();
        });
        timed(presentSeconds, [&] { game->Present(); });
    }
    state.counters["step_ms"] = MedianOf(stepSeconds) * 1e3;
    state.counters["world_ms"] = MedianOf(worldSeconds) * 1e3;
    state.counters["hud_ms"] = MedianOf(hudSeconds) * 1e3;
    state.counters["present_ms"] = MedianOf(presentSeconds) * 1e3;

    std::sort(seconds.begin(), seconds.end());
    const double median = MedianOf(seconds);
    const double bareMedian = MedianOf(bareSeconds);
    const double p99 = seconds[std::min(seconds.size() - 1, seconds.size() * 99 / 100)];
    state.counters["median_fps"] = 1.0 / median;
    state.counters["p99_ms"] = p99 * 1e3;
    state.counters["bare_ms"] = bareMedian * 1e3;
    state.counters["frame_over_bare"] = median / bareMedian;
    state.counters["draw_calls"] = drawCalls;
    state.counters["world_draw_calls"] = worldDrawCalls;
    state.counters["instances"] = static_cast<double>(instances);
    state.counters["most_instances"] = static_cast<double>(busiest);
    state.counters["unlocked_zones"] = UnlockedZones(*game);
    state.counters["peak_rss_mb"] = PeakRssMegabytes();
    state.counters["msaa_samples"] = game->Window().Samples();
    state.SetLabel(game->Window().GlDescription());
}
// The argument is the multisampling asked of the window (even of a software renderer, which the game
// leaves without): none, as the game draws on a software renderer, and 4x, as on a GPU, so the price of
// the anti-aliasing shows beside it.
BENCHMARK(BM_BusyHospitalFrame)
    ->ArgName("samples")
    ->Arg(0)
    ->Arg(Cradlewick::App::WindowSettings{}.samples)
    ->Iterations(1500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// From nothing to the first finished frame: SDL's video, the window and context, shaders, the HUD's
// font atlas, the level read and built, one world frame and its drawing.
void BM_WindowStartToFirstFrame(benchmark::State& state) {
    ScratchDirectory dir;
    int run = 0;
    for (auto _ : state) {
        const auto prefs = dir / ("start" + std::to_string(run++) + ".db");
        WindowGameSettings settings = BusySettings(prefs);
        const auto start = Clock::now();
        std::string error;
        auto game = WindowGame::Start(settings, error);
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
