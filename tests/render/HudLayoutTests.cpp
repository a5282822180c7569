// The HUD's placement: engine pixels to ImGui points on ordinary and high-DPI windows, text sizes, the
// sheet in any window shape, screen labels kept inside and world labels making room.
#include <gtest/gtest.h>

#include "render/hud/HudLayout.h"

namespace Cradlewick::Render {
namespace {

// Pixels are divided by the drawable-to-window ratio and y is flipped against the window height:
// (200, 400) at two pixels a point gives x = 100 and y = 960 - 200 = 760. Each row is also
// converted back, so the two functions must stay exact inverses.
TEST(HudLayout, PixelsFromTheBottomLeftBecomePointsFromTheTopLeft) {
    struct Case {
        Vec2 window, drawable, pixels, points;
    } cases[] = {
        {{540, 960}, {540, 960}, {0, 0}, {0, 960}},
        {{540, 960}, {540, 960}, {100, 900}, {100, 60}},
        {{540, 960}, {1080, 1920}, {1080, 1920}, {540, 0}},  // high DPI: two pixels a point
        {{540, 960}, {1080, 1920}, {200, 400}, {100, 760}},
    };
    for (const Case& c : cases) {
        HudLayout layout{c.window, c.drawable};
        EXPECT_EQ(layout.PixelsToPoints(c.pixels), c.points);
        EXPECT_EQ(layout.PointsToPixels(c.points), c.pixels);
    }
}

// The scale is the window's width in points over 540, so 24 becomes 48 at 1080 while the
// drawable's size has no effect. The floor is applied to the requested size: 10 is raised to 18.
TEST(HudLayout, TextScalesWithTheWindowWidthAndNeverGoesUnder18ReferencePixels) {
    const HudLayout phone{{540, 960}, {540, 960}};
    EXPECT_FLOAT_EQ(phone.TextPoints(24.0f), 24.0f);
    EXPECT_FLOAT_EQ(phone.TextPoints(10.0f), 18.0f);
    const HudLayout retina{{540, 960}, {1080, 1920}};  // same size on screen, twice the pixels
    EXPECT_FLOAT_EQ(retina.TextPoints(24.0f), 24.0f);
    const HudLayout wide{{1080, 1920}, {1080, 1920}};
    EXPECT_FLOAT_EQ(wide.TextPoints(24.0f), 48.0f);
}

TEST(HudLayout, LabelsAnchoredToTheScreenOrProjectedFromTheWorld) {
    const HudLayout layout{{540, 960}, {1080, 1920}};
    HudLabel balance;
    balance.anchor = HudLabel::Anchor::Screen;
    balance.screen = {0.5f, 0.9f};
    const CameraView view = CameraView::FromPose({Vec3{0.0f}, Engine::kIdentityRotation, 60.0f}, {1080, 1920});
    // Screen anchors are fractions from the bottom left: 0.5 x 540 = 270 and (1 - 0.9) x 960 = 96.
    EXPECT_EQ(*layout.LabelPoint(balance, view), (Vec2{270.0f, 96.0f}));

    HudLabel ahead;
    // No anchor is set, so the default applies: the position is projected through the camera, and
    // a point behind it yields no value.
    ahead.world = {0.0f, 0.0f, 5.0f};
    const auto point = layout.LabelPoint(ahead, view);
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->x, 270.0f, 1e-3f);
    EXPECT_NEAR(point->y, 480.0f, 1e-3f);
    HudLabel behind;
    behind.world = {0.0f, 0.0f, -5.0f};
    EXPECT_FALSE(layout.LabelPoint(behind, view));
}

TEST(HudLayout, ALandscapeWindowScalesByItsHeightAndTheSheetStaysInsideIt) {
    EXPECT_FLOAT_EQ((HudLayout{{1280, 720}, {1280, 720}}.UiScale()), 0.75f);
    EXPECT_FLOAT_EQ((HudLayout{{768, 1024}, {768, 1024}}.UiScale()), 1024.0f / 960.0f);
    EXPECT_FLOAT_EQ((HudLayout{{540, 960}, {1080, 1920}}.UiScale()), 2.0f);
    const Vec2 windows[] = {{540, 960}, {768, 1024}, {1280, 720}, {1600, 1200}, {2400, 600}, {320, 960}};
    for (const Vec2& window : windows)
        for (const std::size_t rows : {3u, 6u}) {
            const HudLayout layout{window, window};
            const SheetPlacement sheet = layout.PlaceSheet(rows);
            EXPECT_TRUE(sheet.close.Inside(window)) << window.x << "x" << window.y << ", " << rows << " rows";
            EXPECT_TRUE(sheet.title.Inside(window)) << window.x << "x" << window.y << ", " << rows << " rows";
            EXPECT_FALSE(sheet.title.Overlaps(sheet.close));
            EXPECT_GE(sheet.close.max.x - sheet.close.min.x, HudLayout::kMinButtonPixels);
            EXPECT_GE(sheet.top, window.y * (1.0f - HudLayout::kSheetHeightShare) - 0.01f)
                << window.x << "x" << window.y;
            EXPECT_LE(sheet.top + sheet.titleHeight + sheet.rowHeight * rows + sheet.pad * 2.0f, window.y + 0.01f);
        }
    // The phone keeps its sheet as it was drawn.
    EXPECT_FLOAT_EQ((HudLayout{{540, 960}, {540, 960}}.PlaceSheet(3).k), 1.0f);
}

TEST(HudLayout, AScreenBoxIsMovedTheLeastThatKeepsItInside) {
    const HudLayout layout{{400, 300}, {400, 300}};
    struct Case {
        HudBox box, kept;
    } cases[] = {
        {{{10, 10}, {50, 30}}, {{10, 10}, {50, 30}}},
        {{{-20, -5}, {20, 15}}, {{0, 0}, {40, 20}}},
        {{{380, 290}, {420, 310}}, {{360, 280}, {400, 300}}},
        {{{-50, 10}, {450, 30}}, {{0, 10}, {500, 30}}},  // wider than the window: its left edge shows
    };
    for (const Case& c : cases) {
        const HudBox kept = layout.KeptInside(c.box);
        EXPECT_EQ(kept.min, c.kept.min);
        EXPECT_EQ(kept.max, c.kept.max);
    }
}

TEST(HudLayout, ALabelOverlappingOneDrawnBeforeGivesWay) {
    std::vector<HudBox> drawn;
    EXPECT_TRUE(MakeRoom({{100, 100}, {140, 120}}, drawn));
    EXPECT_FALSE(MakeRoom({{130, 110}, {170, 130}}, drawn));  // "220" and "250" side by side
    EXPECT_TRUE(MakeRoom({{140, 100}, {180, 120}}, drawn));   // touching is not overlapping
    EXPECT_EQ(drawn.size(), 2u);
}

TEST(HudLayout, TheEdgePointerShowsOnlyForATargetOffScreenAndPointsTowardIt) {
    const Vec2 window{540, 960};
    const HudLayout layout{window, window};
    // Looking along +z from the origin: x right, y up on the screen.
    const CameraView view = CameraView::FromPose({Vec3{0.0f}, Engine::kIdentityRotation, 60.0f}, window);
    struct Case {
        Vec3 target;
        bool shown;
        Vec2 direction;  // window points, y down
    } cases[] = {
        {{0, 0, 5}, false, {}},
        {{1, -1, 5}, false, {}},       // on screen, off centre
        {{40, 0, 5}, true, {1, 0}},    // far right
        {{-40, 0, 5}, true, {-1, 0}},  // far left
        {{0, 40, 5}, true, {0, -1}},   // above the top
        {{0, -40, 5}, true, {0, 1}},   // below the bottom
        {{30, 30, 5}, true, {0.6f, -0.8f}},
        {{0, 0, -5}, true, {0, 1}},   // straight behind: down the screen
        {{20, 0, -5}, true, {1, 0}},  // behind and to the right: still to the right
    };
    for (const Case& c : cases) {
        const auto pointer = layout.PlaceEdgePointer(c.target, view);
        ASSERT_EQ(pointer.has_value(), c.shown) << c.target.x << " " << c.target.y << " " << c.target.z;
        if (!pointer) continue;
        // Toward the target: the same side of the screen's centre as its way, kept inside the window.
        EXPECT_GT(glm::dot(pointer->direction, glm::normalize(c.direction)), 0.9f) << c.target.x << " " << c.target.y;
        EXPECT_NEAR(glm::length(pointer->direction), 1.0f, 1e-4f);
        EXPECT_GT(glm::dot(pointer->at - window * 0.5f, pointer->direction), 0.0f);
        const float margin = HudLayout::kEdgeMargin - 1.0f;
        EXPECT_TRUE((HudBox{pointer->at - Vec2{margin}, pointer->at + Vec2{margin}}.Inside(window)))
            << pointer->at.x << ", " << pointer->at.y;
    }
    // Hugging the edge it points through.
    EXPECT_NEAR(layout.PlaceEdgePointer({40, 0, 5}, view)->at.x, window.x - HudLayout::kEdgeMargin, 0.01f);
    EXPECT_NEAR(layout.PlaceEdgePointer({0, -40, 5}, view)->at.y, window.y - HudLayout::kEdgeMargin, 0.01f);
    // Under the balance at the top.
    EXPECT_NEAR(layout.PlaceEdgePointer({0, 40, 5}, view)->at.y, HudLayout::kEdgeTopMargin, 0.01f);
}

TEST(HudLayout, LabelsSizedByDistanceStayBetweenAFloorAndACap) {
    const HudLayout layout{{540, 960}, {540, 960}};
    const CameraView view = CameraView::FromPose({Vec3{0.0f}, Engine::kIdentityRotation, 60.0f}, {540, 960});
    HudLabel label;
    label.byDistance = true;
    float previous = 1e9f;
    for (const float distance : {1.0f, 10.0f, 22.0f, 27.0f, 35.0f, 60.0f, 250.0f}) {
        label.world = {0.0f, 0.0f, distance};
        const float scale = layout.LabelScale(label, view);
        EXPECT_GE(scale, HudLayout::kMinDistanceScale) << distance;
        EXPECT_LE(scale, HudLayout::kMaxDistanceScale) << distance;
        EXPECT_LE(scale, previous) << "nearer is never smaller, at " << distance;
        previous = scale;
    }
    label.world = {0.0f, 0.0f, HudLayout::kLabelReferenceDistance};
    EXPECT_FLOAT_EQ(layout.LabelScale(label, view), 1.0f);
    // Far and near really differ, and a label's own punch comes on top.
    label.world = {0.0f, 0.0f, 34.0f};
    const float far = layout.LabelScale(label, view);
    label.world = {0.0f, 0.0f, 23.0f};
    EXPECT_GT(layout.LabelScale(label, view), far);
    label.scale = 2.0f;
    EXPECT_FLOAT_EQ(layout.LabelScale(label, view), 2.0f * HudLayout::DistanceScale(23.0f));
    // Other labels keep their size wherever they are.
    label.byDistance = false;
    label.world = {0.0f, 0.0f, 200.0f};
    EXPECT_FLOAT_EQ(layout.LabelScale(label, view), 2.0f);
}

}  // namespace
}  // namespace Cradlewick::Render
