// The real window drawing offscreen (SDL's offscreen driver, EGL, no display): the picture is not blank,
// the joystick walks the player in it, and the binary's --screenshot writes a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "app/App.h"
#include "app/window/WindowGame.h"
#include "app/window/WindowRunner.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSource.h"
#include "engine/input/Joystick.h"
#include "engine/prefs/TempDirectory.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Cradlewick::App {
namespace {

struct PictureFigures {
    std::size_t colours = 0;
    double variance = 0.0;  // of the luminance, 0..255 squared
};

PictureFigures Measure(const Render::Picture& picture) {
    std::set<std::uint32_t> colours;
    double sum = 0.0, squares = 0.0;
    const std::size_t pixels = picture.rgba.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &picture.rgba[i * 4];
        colours.insert(static_cast<std::uint32_t>(p[0] >> 3) << 10 | static_cast<std::uint32_t>(p[1] >> 3) << 5 | (p[2] >> 3));
        const double y = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        sum += y;
        squares += y * y;
    }
    const double mean = sum / static_cast<double>(pixels);
    return {colours.size(), squares / static_cast<double>(pixels) - mean * mean};
}

class WindowScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

#if defined(__SANITIZE_ADDRESS__)
    // Mesa keeps a few allocations of its driver set-up for the life of the process and unloads the
    // driver before LeakSanitizer looks, so they show as leaks of an unknown module: not ours to count.
    __lsan::ScopedDisabler _driverAllocations;
#endif
};

TEST_F(WindowScreenshotTest, TheSandboxDrawsAFullPictureAndTheStickWalksThePlayer) {
    WindowGameSettings settings;
    settings.window.vsync = false;
    settings.sound = false;
    std::string error;
    auto game = WindowGame::Start(settings, error);
    if (!game) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (" << error << ")";

    for (int i = 0; i < 5; ++i) game->Step();
    const FrameReport report = game->Draw();
    const Render::Picture first = game->Capture();
    game->Present();
    ASSERT_EQ(first.width, 540);
    ASSERT_EQ(first.height, 960);
    const PictureFigures figures = Measure(first);
    EXPECT_GT(figures.colours, 50u);
    EXPECT_GT(figures.variance, 50.0);
    // One call per kind and one for the shadows, whatever the number of shapes.
    EXPECT_LE(report.world.drawCalls, 11);
    EXPECT_GT(report.world.instances, 100u);

    // A thumb pressed low on the screen and pushed up walks the player forward (+z).
    Engine::InputSource& input = *game->Scene().input;
    const Engine::Vec3 start = game->Scene().player->Position();
    game->Scene().joystick->_position = {270.0f, 200.0f};
    input.PointerDown(0, {270.0f, 200.0f});
    input.PointerMove(0, {270.0f, 400.0f});
    for (int i = 0; i < 30; ++i) game->Step();
    EXPECT_TRUE(game->Scene().joystick->IsHeld());
    game->Draw();
    const Render::Picture walked = game->Capture();
    input.PointerUp(0);
    EXPECT_GT(game->Scene().player->Position().z, start.z + 1.0f);
    // The camera followed: the picture moved.
    std::size_t changed = 0;
    for (std::size_t i = 0; i < first.rgba.size(); i += 4) changed += first.rgba[i] != walked.rgba[i];
    EXPECT_GT(changed, first.rgba.size() / 4 / 20);
}

TEST_F(WindowScreenshotTest, TheBinaryWritesAPngAfterItsFrames) {
    Engine::Testing::TempDirectory dir;
    std::string error;
    {
        WindowGameSettings probe;
        probe.sound = false;
        if (!WindowGame::Start(probe, error)) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (" << error << ")";
    }
    AppEnvironment environment;
    environment.defaults = OptionDefaults{dir / "prefs.sqlite3", dir / "level.json"};
    environment.runWindow = RunWindow;
    std::ostringstream out, err;
    const auto png = dir / "shot.png";
    EXPECT_EQ(RunApp({"--screenshot", png.string(), "--frames", "3", "--prefs", (dir / "p.db").string()}, out, err,
                     environment),
              0)
        << err.str();
    EXPECT_EQ(out.str(), "cradlewick: wrote " + png.string() + " (540x960, 3 frames)\n");
    std::ifstream file(png, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(png), 10000u);

    // A picture needs the window.
    err.str("");
    EXPECT_EQ(RunApp({"--headless", "--frames", "3", "--screenshot", png.string()}, out, err, environment), 2);
    EXPECT_EQ(err.str(), "cradlewick: --screenshot draws in the window: leave out --headless\n");
}

}  // namespace
}  // namespace Cradlewick::App
