// The HUD's placement: engine pixels to ImGui points on ordinary and high-DPI windows, text sizes.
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

}  // namespace
}  // namespace Cradlewick::Render
