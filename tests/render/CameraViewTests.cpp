// Where world points land on the screen: the axes' conversion and the gameplay camera's framing.
#include <gtest/gtest.h>

#include "app/cli/DefaultLevelPath.h"
#include "level/LevelReader.h"
#include "render/CameraView.h"

namespace Cradlewick::Render {
namespace {

const Vec2 kPortrait{540.0f, 960.0f};

CameraView Straight(float fov = 60.0f) { return CameraView::FromPose({Vec3{0.0f}, Engine::kIdentityRotation, fov}, kPortrait); }

TEST(CameraView, TheEngineAxesMeetTheScreenUnmirrored) {
    const CameraView view = Straight();
    struct Case {
        Vec3 world;
        int xSide, ySide;  // -1 left / below the centre, 0 on it, 1 right / above
    } cases[] = {
        {{0.0f, 0.0f, 10.0f}, 0, 0},  {{2.0f, 0.0f, 10.0f}, 1, 0},  {{-2.0f, 0.0f, 10.0f}, -1, 0},
        {{0.0f, 2.0f, 10.0f}, 0, 1},  {{0.0f, -2.0f, 10.0f}, 0, -1}, {{1.0f, 1.0f, 3.0f}, 1, 1},
    };
    for (const Case& c : cases) {
        const auto point = view.WorldToScreen(c.world);
        ASSERT_TRUE(point) << c.world.x << "," << c.world.y << "," << c.world.z;
        const Vec2 offset = *point - kPortrait * 0.5f;
        const auto side = [](float v) { return v > 0.5f ? 1 : (v < -0.5f ? -1 : 0); };
        EXPECT_EQ(side(offset.x), c.xSide) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_EQ(side(offset.y), c.ySide) << c.world.x << "," << c.world.y << "," << c.world.z;
    }
}

TEST(CameraView, PointsBehindOrAtTheCameraAreNotProjected) {
    const CameraView view = Straight();
    EXPECT_FALSE(view.WorldToScreen({0.0f, 0.0f, -5.0f}));
    EXPECT_FALSE(view.WorldToScreen({3.0f, 1.0f, 0.0f}));
    EXPECT_FALSE(view.WorldToScreen({0.0f, 0.0f, CameraView::kNear * 0.5f}));
    EXPECT_TRUE(view.WorldToScreen({0.0f, 0.0f, CameraView::kNear * 2.0f}));
}

TEST(CameraView, TheVerticalFieldOfViewSpansTheScreenHeight) {
    // 60 degrees vertical: a point 30 degrees up lands on the top edge (on screens as wide as this or wider).
    const CameraView view = Straight(60.0f);
    const float z = 10.0f, y = z * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(view.WorldToScreen({0.0f, y, z})->y, kPortrait.y, 0.5f);
    EXPECT_NEAR(view.WorldToScreen({0.0f, -y, z})->y, 0.0f, 0.5f);
    const float x = y * kPortrait.x / kPortrait.y;
    EXPECT_NEAR(view.WorldToScreen({x, 0.0f, z})->x, kPortrait.x, 0.5f);
}

TEST(CameraView, ANarrowerScreenKeepsTheWindowsWidthOfTheWorld) {
    // The point on the right edge of the 540 x 960 window stays on the right edge of a narrower screen;
    // a wider one keeps the vertical field of view (its top edge).
    const float z = 10.0f, y = z * std::tan(glm::radians(30.0f));
    const float x = y * kPortrait.x / kPortrait.y;
    for (const Vec2 screen : {Vec2{390.0f, 844.0f}, Vec2{360.0f, 800.0f}, Vec2{270.0f, 960.0f}, Vec2{540.0f, 960.0f}}) {
        const CameraView view = CameraView::FromPose({Vec3{0.0f}, Engine::kIdentityRotation, 60.0f}, screen);
        EXPECT_NEAR(view.WorldToScreen({x, 0.0f, z})->x, screen.x, 0.5f) << screen.x << "x" << screen.y;
        EXPECT_NEAR(view.WorldToScreen({-x, 0.0f, z})->x, 0.0f, 0.5f) << screen.x << "x" << screen.y;
    }
    for (const Vec2 screen : {Vec2{540.0f, 960.0f}, Vec2{1280.0f, 720.0f}, Vec2{600.0f, 960.0f}}) {
        const CameraView view = CameraView::FromPose({Vec3{0.0f}, Engine::kIdentityRotation, 60.0f}, screen);
        EXPECT_NEAR(view.WorldToScreen({0.0f, y, z})->y, screen.y, 0.5f) << screen.x << "x" << screen.y;
    }
}

TEST(CameraView, ATurnedCameraFollowsTheEngineRotations) {
    // Turned +90 degrees about y the camera looks along +x: +x is ahead, +z is to its left.
    const CameraView view =
        CameraView::FromPose({Vec3{0.0f}, Engine::FromEuler({0.0f, 90.0f, 0.0f}), 60.0f}, kPortrait);
    EXPECT_NEAR(view.WorldToScreen({10.0f, 0.0f, 0.0f})->x, kPortrait.x * 0.5f, 0.5f);
    EXPECT_LT(view.WorldToScreen({10.0f, 0.0f, 2.0f})->x, kPortrait.x * 0.5f);
    EXPECT_FALSE(view.WorldToScreen({-10.0f, 0.0f, 0.0f}));  // now behind it
}

TEST(GameplayCamera, TheHospitalsCameraKeepsThePlayerInTheMiddleOfTheLowerHalf) {
    const Level::LevelData level = Level::ReadLevelFile(App::DefaultLevelPath());
    const Vec3 player{level.player.start.x, 0.0f, level.player.start.y};
    const CameraView view = CameraView::FromPose(
        {player + level.camera.offset, Engine::FromEuler({level.camera.pitch, 0.0f, 0.0f}), level.camera.fieldOfView},
        kPortrait);
    const auto at = view.WorldToScreen(player);
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, kPortrait.x * 0.5f, 0.5f);
    EXPECT_LT(at->y, kPortrait.y * 0.55f);
    EXPECT_GT(at->y, kPortrait.y * 0.30f);
    // The screen's width at the player's depth, in world units: the room around and the way ahead.
    const float left = view.WorldToScreen(player - Vec3{1.0f, 0.0f, 0.0f})->x;
    const float right = view.WorldToScreen(player + Vec3{1.0f, 0.0f, 0.0f})->x;
    const float across = kPortrait.x / ((right - left) * 0.5f);
    EXPECT_GE(across, 12.0f);
    EXPECT_LE(across, 16.0f);
}

}  // namespace
}  // namespace Cradlewick::Render
