// The real window drawing the hospital offscreen (SDL's offscreen driver, EGL, no display): the picture
// is not blank, the joystick walks the player in it, a purchase changes the balance on screen, and the
// binary's --screenshot writes a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include <SDL.h>

#include "app/App.h"
#include "app/cli/DefaultLevelPath.h"
#include "app/window/WindowGame.h"
#include "app/window/WindowRunner.h"
#include "economy/BuyZonePresenter.h"
#include "economy/MoneyHolder.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSource.h"
#include "engine/input/Joystick.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "FileText.h"
#include "TempDirectory.h"
#include "level/LevelScene.h"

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

// Pixels that differ between two pictures in the rectangle [x0, x1) x [y0, y1) counted from the top.
std::size_t ChangedPixels(const Render::Picture& a, const Render::Picture& b, int x0, int y0, int x1, int y1) {
    std::size_t changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(a.height - 1 - y) * a.width + x) * 4;
            changed += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
        }
    return changed;
}

class WindowScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    std::unique_ptr<WindowGame> Start(const std::filesystem::path& prefs = {}, bool debug = false) {
        WindowGameSettings settings;
        settings.window.vsync = false;
        settings.sound = false;
        settings.options.prefs = prefs;
        settings.options.debug = debug;
        std::string error;
        auto game = WindowGame::Start(settings, error);
        if (!game) _error = error;
        return game;
    }

    Render::Picture Frame(WindowGame& game) {
        game.Draw();
        Render::Picture picture = game.Capture();
        game.Present();
        return picture;
    }

    Engine::Testing::TempDirectory dir;
    std::string _error;

#if defined(__SANITIZE_ADDRESS__)
    // Mesa keeps a few allocations of its driver set-up for the life of the process and unloads the
    // driver before LeakSanitizer looks, so they show as leaks of an unknown module: not ours to count.
    __lsan::ScopedDisabler _driverAllocations;
#endif
};

TEST_F(WindowScreenshotTest, TheHospitalDrawsAFullPictureAndTheStickWalksThePlayer) {
    auto game = Start();
    if (!game) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (" << _error << ")";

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
    Engine::Joystick& stick = *game->Scene().joystick;
    const Engine::Vec3 start = game->Scene().player->GetTransform().Position();
    stick._position = {270.0f, 200.0f};
    input.PointerDown(0, {270.0f, 200.0f});
    input.PointerMove(0, {270.0f, 400.0f});
    for (int i = 0; i < 30; ++i) game->Step();
    EXPECT_TRUE(stick.IsHeld());
    const Render::Picture walked = Frame(*game);
    input.PointerUp(0);
    EXPECT_GT(game->Scene().player->GetTransform().Position().z, start.z + 1.0f);
    // The camera followed: the picture moved.
    EXPECT_GT(ChangedPixels(first, walked, 0, 0, 540, 960), 540u * 960u / 20u);
}

// A fresh game guides the new player on screen: the hand over the stick until the first step, and the
// edge arrow while the tutorial's target, the first mother walking in, is off the screen.
TEST_F(WindowScreenshotTest, AFreshGameDrawsTheDragHintUntilTheFirstStepAndTheEdgeArrowWhileTheTargetIsAway) {
    auto game = Start();
    if (!game) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (" << _error << ")";
    const Render::Hud::Placed& placed = game->Window().Hud().LastPlaced();
    const Engine::Vec2 window = game->Window().WindowPoints();
    bool pointed = false;
    for (int i = 0; i < 120; ++i) {
        game->Step();
        if (i % 20 != 19) continue;
        Frame(*game);
        ASSERT_TRUE(placed.dragHint);
        EXPECT_TRUE(placed.dragHint->Inside(window));
        if (placed.edgePointer) {
            pointed = true;
            EXPECT_TRUE(window.x > placed.edgePointer->at.x && placed.edgePointer->at.x > 0.0f);
        }
    }
    EXPECT_TRUE(pointed) << "the first mother comes in from off the screen";

    Engine::InputSource& input = *game->Scene().input;
    input.PointerDown(0, game->Scene().joystick->_position);
    input.PointerMove(0, game->Scene().joystick->_position + Engine::Vec2{0.0f, 150.0f});
    for (int i = 0; i < 10; ++i) game->Step();
    input.PointerUp(0);
    for (int i = 0; i < 10; ++i) game->Step();
    Frame(*game);
    EXPECT_FALSE(placed.dragHint) << "the player has walked";
}

// The debug panel's reset rebuilds the scene in place: the window's mouse must reach the new stick, and
// the HUD must follow the new balance.
TEST_F(WindowScreenshotTest, AfterTheDebugResetTheMouseStillWalksThePlayer) {
    auto game = Start({}, true);
    if (!game) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (" << _error << ")";
    for (int i = 0; i < 5; ++i) game->Step();
    const Engine::Ref<Engine::Joystick> before = game->Scene().joystick;
    game->GetGame().Click("debug.reset");
    for (int i = 0; i < 3; ++i) game->Step();
    ASSERT_FALSE(before) << "the reset rebuilt the scene";
    ASSERT_TRUE(game->Scene().joystick);

    const Engine::Vec3 start = game->Scene().player->GetTransform().Position();
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 270;
    down.button.y = 760;
    SDL_PushEvent(&down);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.state = SDL_BUTTON_LMASK;
    move.motion.x = 270;
    move.motion.y = 560;
    SDL_PushEvent(&move);
    game->PumpEvents();
    for (int i = 0; i < 30; ++i) game->Step();
    EXPECT_TRUE(game->Scene().joystick->IsHeld());
    EXPECT_GT(game->Scene().player->GetTransform().Position().z, start.z + 1.0f);
    EXPECT_EQ(game->Hud().ShownBalance(), game->Scene().money->Value());
}

// The debug panel's buttons are on the screen: a mouse click on the drawn reset button goes the HUD's way
// (its press queued, then handed to the game by name), so the recording holds it as a script would.
TEST_F(WindowScreenshotTest, AClickOnTheDrawnDebugResetButtonReachesTheGameByNameAndIsRecorded) {
    WindowGameSettings settings;
    settings.window.vsync = false;
    settings.sound = false;
    settings.options.debug = true;
    settings.options.record = dir / "clicks.rec";
    std::string error;
    auto game = WindowGame::Start(settings, error);
    if (!game) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (" << error << ")";
    for (int i = 0; i < 3; ++i) {
        game->Step();
        Frame(*game);
    }
    const auto& buttons = game->Window().Hud().LastPlaced().buttons;
    ASSERT_EQ(buttons.size(), 2u);
    for (const Render::HudBox& button : buttons) {
        EXPECT_GE(button.max.x - button.min.x, 48.0f);
        EXPECT_GE(button.max.y - button.min.y, 48.0f);
        EXPECT_TRUE(button.Inside(game->Window().WindowPoints()));
    }
    const Engine::Vec2 reset = (buttons[0].min + buttons[0].max) * 0.5f;
    const Engine::Ref<Engine::Joystick> before = game->Scene().joystick;

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = static_cast<int>(reset.x);
    down.button.y = static_cast<int>(reset.y);
    SDL_PushEvent(&down);
    game->PumpEvents();
    game->Step();
    Frame(*game);  // pressed
    EXPECT_FALSE(game->Scene().joystick->IsHeld()) << "the press was the HUD's, not the stick's";
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&up);
    game->PumpEvents();
    game->Step();
    Frame(*game);  // released over it: the press is queued
    EXPECT_TRUE(before) << "not yet handed to the game";
    for (int i = 0; i < 3; ++i) game->Step();
    EXPECT_FALSE(before) << "the reset rebuilt the scene";
    game->Finish();
    EXPECT_NE(Engine::Testing::FileText(dir / "clicks.rec").find(" click debug.reset\n"), std::string::npos)
        << Engine::Testing::FileText(dir / "clicks.rec");
}

// A finger on a drawn button presses it as the mouse does (SDL makes no mouse of a finger), whether it
// lifts before the next frame (a quick tap) or after some; the stick never sees it.
TEST_F(WindowScreenshotTest, AFingerTapOnTheDrawnAddMoneyButtonPressesIt) {
    for (const int framesHeld : {0, 3}) {
        WindowGameSettings settings;
        settings.window.vsync = false;
        settings.sound = false;
        settings.options.debug = true;
        std::string error;
        auto game = WindowGame::Start(settings, error);
        if (!game) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (" << error << ")";
        for (int i = 0; i < 3; ++i) {
            game->Step();
            Frame(*game);
        }
        const auto& buttons = game->Window().Hud().LastPlaced().buttons;
        ASSERT_EQ(buttons.size(), 2u);
        const Engine::Vec2 add = (buttons[1].min + buttons[1].max) * 0.5f / game->Window().WindowPoints();
        const int balance = game->Scene().money->Value();
        SDL_Event down{};
        down.type = SDL_FINGERDOWN;
        down.tfinger.touchId = 1;
        down.tfinger.fingerId = 7;
        down.tfinger.x = add.x;
        down.tfinger.y = add.y;
        SDL_Event up = down;
        up.type = SDL_FINGERUP;
        SDL_PushEvent(&down);
        for (int i = 0; i < framesHeld; ++i) {
            game->PumpEvents();
            game->Step();
            Frame(*game);
            EXPECT_FALSE(game->Scene().joystick->IsHeld()) << framesHeld;
        }
        SDL_PushEvent(&up);
        for (int i = 0; i < 4; ++i) {
            game->PumpEvents();
            game->Step();
            Frame(*game);
        }
        EXPECT_EQ(game->Scene().money->Value(), balance + 200) << "held for " << framesHeld << " frames";
        EXPECT_FALSE(game->Scene().joystick->IsHeld()) << framesHeld;
    }
}

// A landscape window: the balance and the debug buttons inside it, the costs never drawn over each
// other.
TEST_F(WindowScreenshotTest, ALandscapeWindowKeepsTheHudInsideAndTheCostsApart) {
    WindowGameSettings settings;
    settings.window.vsync = false;
    settings.window.width = 1280;
    settings.window.height = 720;
    settings.sound = false;
    settings.options.debug = true;
    std::string error;
    auto game = WindowGame::Start(settings, error);
    if (!game) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (" << error << ")";
    Render::Picture picture;
    for (int i = 0; i < 5; ++i) {
        game->Step();
        picture = Frame(*game);
    }
    if (const char* folder = std::getenv("CRADLEWICK_TEST_PICTURES"))
        Render::WritePng(picture, std::filesystem::path(folder) / "hospital-1280x720.png");
    const Render::Hud::Placed& placed = game->Window().Hud().LastPlaced();
    const Engine::Vec2 window = game->Window().WindowPoints();
    ASSERT_EQ(placed.screenLabels.size(), 1u);
    EXPECT_TRUE(placed.screenLabels[0].Inside(window));
    ASSERT_EQ(placed.buttons.size(), 2u);
    for (const Render::HudBox& button : placed.buttons) {
        EXPECT_TRUE(button.Inside(window));
        EXPECT_FALSE(button.Overlaps(placed.screenLabels[0]));
    }
    EXPECT_GT(placed.worldLabels, 3);
}

TEST_F(WindowScreenshotTest, AScriptedPurchaseChangesTheBalanceOnScreen) {
    {
        Engine::SqlitePreferenceStore store(dir / "rich.db");
        store.SetString("MoneyBalance", "{\"_value\":100}");
        store.Flush();
    }
    auto game = Start(dir / "rich.db");
    if (!game) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (" << _error << ")";
    const Level::LevelScene& scene = game->Scene();
    for (int i = 0; i < 30; ++i) game->Step();  // the balance's punch settles
    const Render::Picture before = Frame(*game);
    ASSERT_EQ(scene.money->Value(), 100);

    // Walk into the second bed's zone (40) with the stick, then stand still while it is paid.
    const BuyZonePresenter* bed = nullptr;
    for (const auto& zone : scene.buyZones)
        if (zone->GUID() == "bed-2") bed = zone.Get();
    ASSERT_NE(bed, nullptr);
    const Engine::Vec3 target = bed->GetTransform().Position();
    for (int i = 0; i < 600 && bed->CurrentCost() > 0; ++i) {
        const Engine::Vec3 away = target - scene.player->GetTransform().Position();
        const float distance = glm::length(Engine::Vec2{away.x, away.z});
        if (distance > 0.3f) game->GetGame().SetJoystick(away.x / distance, away.z / distance);
        else game->GetGame().SetJoystick(0.0f, 0.0f);
        game->Step();
    }
    game->GetGame().SetJoystick(0.0f, 0.0f);
    EXPECT_EQ(bed->CurrentCost(), 0);
    EXPECT_EQ(scene.money->Value(), 60);
    for (int i = 0; i < 30; ++i) game->Step();
    const Render::Picture after = Frame(*game);
    EXPECT_EQ(game->Hud().ShownBalance(), 60);
    // The balance pill at the top centre shows other digits.
    EXPECT_GT(ChangedPixels(before, after, 170, 10, 370, 100), 200u);
    EXPECT_GT(Measure(after).variance, 50.0);
}

TEST_F(WindowScreenshotTest, TheBinaryWritesAPngAfterItsFrames) {
    {
        auto probe = Start();
        if (!probe) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (" << _error << ")";
    }
    AppEnvironment environment;
    environment.defaults = OptionDefaults{dir / "prefs.sqlite3", dir / "level.json"};
    environment.runWindow = RunWindow;
    std::ostringstream out, err;
    const auto png = dir / "shot.png";
    EXPECT_EQ(RunApp({"--screenshot", png.string(), "--frames", "3", "--prefs", (dir / "p.db").string(), "--level",
                      DefaultLevelPath().string()},
                     out, err, environment),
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

    // A bad level stops the window's start with its one line, before anything is opened.
    std::ofstream(dir / "bad.json") << "{}";
    err.str("");
    EXPECT_EQ(RunApp({"--screenshot", png.string(), "--level", (dir / "bad.json").string(), "--prefs",
                      (dir / "q.db").string()},
                     out, err, environment),
              2);
    EXPECT_NE(err.str().find("bad.json"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(dir / "q.db"));
}

// A bot's game in the window, recorded, replays headless to the same end.
TEST_F(WindowScreenshotTest, AWindowRecordingOfTheBotReplaysToTheSameGame) {
    {
        auto probe = Start();
        if (!probe) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (" << _error << ")";
    }
    AppEnvironment environment;
    environment.defaults = OptionDefaults{dir / "prefs.sqlite3", DefaultLevelPath()};
    environment.runWindow = RunWindow;
    // Any window: the stick's radius grows and shrinks with the window, the game's numbers do not.
    for (const char* size : {"540x960", "1280x720"}) {
        SCOPED_TRACE(size);
        const auto path = [&](const char* name) { return (dir / (std::string(size) + name)).string(); };
        std::ostringstream out, err;
        ASSERT_EQ(RunApp({"--screenshot", path("shot.png"), "--window", size, "--autoplay", "--frames", "1500", "--seed",
                          "7", "--record", path("bot.rec"), "--dump-state", path("window.json"), "--prefs",
                          path("window.db")},
                         out, err, environment),
                  0)
            << err.str();
        ASSERT_EQ(RunApp({"--headless", "--input", path("bot.rec"), "--frames", "1500", "--seed", "7", "--dump-state",
                          path("replay.json"), "--prefs", path("replay.db")},
                         out, err, environment),
                  0)
            << err.str();
        EXPECT_EQ(Engine::Testing::FileText(path("replay.json")), Engine::Testing::FileText(path("window.json")));
        EXPECT_FALSE(Engine::Testing::FileText(path("window.json")).empty());
    }
}

// Another game has the store: the window does not open, nothing is written, one line says why.
TEST_F(WindowScreenshotTest, AStoreInUseByAnotherGameKeepsTheWindowShutAndWritesNothing) {
    {
        auto probe = Start();
        if (!probe) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (" << _error << ")";
    }
    AppEnvironment environment;
    environment.defaults = OptionDefaults{dir / "prefs.sqlite3", dir / "level.json"};
    environment.runWindow = RunWindow;
    std::ostringstream out, err;
    const auto png = dir / "shot.png", record = dir / "r.txt", prefs = dir / "p.db";
    Engine::SqlitePreferenceStore other(prefs);
    EXPECT_EQ(RunApp({"--screenshot", png.string(), "--frames", "3", "--prefs", prefs.string(), "--record",
                      record.string(), "--level", DefaultLevelPath().string()},
                     out, err, environment),
              1);
    EXPECT_EQ(err.str(),
              "cradlewick: " + prefs.string() + " is in use by another game; close that one first (nothing was written)\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(png));
    EXPECT_FALSE(std::filesystem::exists(record));
}

}  // namespace
}  // namespace Cradlewick::App
