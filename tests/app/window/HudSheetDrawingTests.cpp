// The shop sheet as the HUD draws it (offscreen GL): a bottom sheet over the lower part of the screen,
// the world above it untouched, its title, close button and the balance inside windows of any shape,
// neighbouring world labels never drawn over each other. Set CRADLEWICK_TEST_PICTURES to a folder to
// keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "app/window/GameWindow.h"
#include "render/Screenshot.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Cradlewick::App {
namespace {

class SheetModel final : public Render::HudModel {
public:
    void CollectLabels(std::vector<Render::HudLabel>& labels) override {
        Render::HudLabel balance;
        balance.anchor = Render::HudLabel::Anchor::Screen;
        balance.screen = balanceOverTheCosts ? Engine::Vec2{0.5f, 0.5f} : Engine::Vec2{0.5f, 0.945f};
        balance.text = "1250";
        balance.size = 40.0f;
        balance.look = Render::HudLabel::Look::Pill;
        balance.note = true;
        balance.color = {0.18f, 0.24f, 0.34f, 1.0f};
        labels.push_back(balance);
        for (const char* cost : {"220", "250"}) {  // two buy zones' costs, close enough to merge
            Render::HudLabel label;
            label.world = {cost[1] == '2' ? 0.0f : 0.3f, 0.0f, 5.0f};
            label.text = cost;
            label.size = 44.0f;
            if (firstFading && cost[1] == '2') label.color.a = 0.4f;
            labels.push_back(label);
        }
    }
    const Render::HudSheet* Sheet() override {
        sheet.title = "Upgrades";
        sheet.closeId = 100;
        sheet.rows = {{"Faster births", "120", 1, 4, true, 1, {0.98f, 0.62f, 0.72f, 1.0f}},
                      {"Faster walk", "300", 0, 4, false, 2, {0.36f, 0.66f, 0.92f, 1.0f}},
                      {"Faster mothers", "Max", 4, 4, false, 3, {0.72f, 0.62f, 0.95f, 1.0f}}};
        return &sheet;
    }
    Render::HudSheet sheet;
    bool firstFading = false;  // the first cost fading in or out
    bool balanceOverTheCosts = false;
};

Render::Hud::Placed DrawTwice(GameWindow& window, Render::HudModel& model, const Render::CameraView* view,
                              Render::Picture& picture) {
    Render::Hud::Frame frame;
    frame.layout.windowPoints = window.WindowPoints();
    frame.layout.drawablePixels = window.DrawablePixels();
    frame.model = &model;
    frame.view = view;
    for (int i = 0; i < 2; ++i) {  // ImGui lays a new window out on its second frame
        window.Renderer().Clear(frame.layout.drawablePixels);
        window.Hud().Draw(frame);
        picture = Render::ReadFramebuffer(static_cast<int>(frame.layout.drawablePixels.x),
                                          static_cast<int>(frame.layout.drawablePixels.y));
        window.Swap();
    }
    return window.Hud().LastPlaced();
}

TEST(HudSheetDrawing, TheSheetsTitleCloseButtonAndTheBalanceLieInsideWindowsOfAnyShape) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;  // Mesa's driver set-up (see WindowScreenshotTests)
#endif
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (const auto& [width, height] : {std::pair{540, 960}, {768, 1024}, {1280, 720}, {1600, 1200}}) {
        const std::string name = std::to_string(width) + "x" + std::to_string(height);
        WindowSettings settings;
        settings.vsync = false;
        settings.needsDisplay = false;
        settings.width = width;
        settings.height = height;
        std::string error;
        auto window = GameWindow::Open(settings, error);
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (" << error << ")";
        const Engine::Vec2 points = window->WindowPoints();
        ASSERT_EQ(points, (Engine::Vec2{static_cast<float>(width), static_cast<float>(height)}));
        SheetModel model;
        const auto view = Render::CameraView::FromPose({Engine::Vec3{0.0f}, Engine::kIdentityRotation, 60.0f},
                                                       window->DrawablePixels());
        Render::Picture picture;
        const Render::Hud::Placed placed = DrawTwice(*window, model, &view, picture);
        if (const char* folder = std::getenv("CRADLEWICK_TEST_PICTURES"))
            Render::WritePng(picture, std::filesystem::path(folder) / ("hud-sheet-" + name + ".png"));
        ASSERT_TRUE(placed.sheetTitle && placed.sheetClose) << name;
        EXPECT_TRUE(placed.sheetTitle->Inside(points)) << name;
        EXPECT_TRUE(placed.sheetClose->Inside(points)) << name;
        ASSERT_EQ(placed.screenLabels.size(), 1u) << name;
        EXPECT_TRUE(placed.screenLabels[0].Inside(points)) << name;
        EXPECT_FALSE(placed.screenLabels[0].Overlaps(*placed.sheetTitle)) << name;
        // The two costs would overlap: one gives way.
        EXPECT_EQ(placed.worldLabels, 1) << name;
        EXPECT_EQ(placed.worldLabelsLeftOut, 1) << name;
        EXPECT_EQ(placed.worldTexts, (std::vector<std::string>{"220"})) << name << ": the first one keeps its room";
        // Unless it is fading in or out: one shown in full is never hidden behind it.
        model.firstFading = true;
        EXPECT_EQ(DrawTwice(*window, model, &view, picture).worldTexts, (std::vector<std::string>{"250"})) << name;
        // The balance claims its room before any cost: one under it is left out, not drawn half hidden.
        model.balanceOverTheCosts = true;
        EXPECT_EQ(DrawTwice(*window, model, &view, picture).worldTexts, std::vector<std::string>{}) << name;
        model.balanceOverTheCosts = model.firstFading = false;
    }
}

TEST(HudSheetDrawing, TheShopIsABottomSheetUnderTheWorld) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;  // Mesa's driver set-up (see WindowScreenshotTests)
#endif
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowSettings settings;
    settings.vsync = false;
    settings.needsDisplay = false;
    std::string error;
    auto window = GameWindow::Open(settings, error);
    if (!window) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (" << error << ")";
    SheetModel model;
    Render::Hud::Frame frame;
    frame.layout.windowPoints = window->WindowPoints();
    frame.layout.drawablePixels = window->DrawablePixels();
    frame.model = &model;
    Render::Picture picture;
    for (int i = 0; i < 2; ++i) {  // ImGui lays a new window out on its second frame
        window->Renderer().Clear(frame.layout.drawablePixels);
        window->Hud().Draw(frame);
        picture = Render::ReadFramebuffer(picture.width = 540, 960);
        window->Swap();
    }
    if (const char* folder = std::getenv("CRADLEWICK_TEST_PICTURES"))
        Render::WritePng(picture, std::filesystem::path(folder) / "hud-sheet.png");
    // Rows from the bottom: the sheet's near-white over the lower third, the background above it.
    const auto pixel = [&](int x, int yFromTop) {
        return &picture.rgba[(static_cast<std::size_t>(959 - yFromTop) * 540 + static_cast<std::size_t>(x)) * 4];
    };
    EXPECT_GT(pixel(10, 950)[0], 240);
    EXPECT_GT(pixel(10, 950)[2], 240);
    EXPECT_LT(pixel(10, 400)[0], 230);  // the sky-blue background
}

}  // namespace
}  // namespace Cradlewick::App
