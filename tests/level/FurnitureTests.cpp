// The default hospital's furniture is solid: the player, walked by the stick, stops at every side of
// every piece, and a bed bought where he stands pushes him out instead of trapping him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/PreferenceStore.h"
#include "engine/input/JoystickDriver.h"
#include "hospital/MotherBedList.h"
#include "level/DefaultHospital.h"
#include "level/LevelGeometry.h"

namespace Cradlewick::Level {
namespace {

using Testing::DefaultHospital;
using Testing::kFrame;

// How far the centre of a circle at `point` lies outside a turned box: negative inside.
float OutsideBy(const FloorRect& box, const Vec3& point) {
    const Vec2 d{point.x - box.center.x, point.z - box.center.y};
    const Vec2 local = Place(Vec2{0.0f}, -box.yaw, d);
    const Vec2 out = glm::abs(local) - 0.5f * box.size;
    if (out.x <= 0.0f && out.y <= 0.0f) return std::max(out.x, out.y);
    return glm::length(glm::max(out, Vec2{0.0f}));
}

// The pieces as the level draws them: each on its buy zone (or the shop's place), at its size.
FloorRect Furniture(const LevelData& level, const std::string& piece) {
    const auto on = [&](const char* zone, const Vec2& size) {
        for (const BuyZoneData& data : level.buyZones)
            if (data.id == zone) return FloorRect{data.place.center, size, data.place.yaw};
        throw std::out_of_range(zone);
    };
    if (piece == "bed") return on("bed-1", level.beds.size);
    if (piece == "conveyor") return on("conveyor", level.conveyor.size);
    if (piece == "child table") return on("baby-bed", level.childTable.size);
    return ShopCounter(*level.shop);
}

struct Approach {
    const char* piece;
    Vec2 side;  // from the piece's centre toward the side the player comes from (world axes)
};

class FurnitureTest : public testing::TestWithParam<Approach> {};

TEST_P(FurnitureTest, ThePlayerWalkedIntoItFromThisSideStopsAtItsEdge) {
    DefaultHospital hospital;
    Engine::World& world = hospital.world;
    world.RunFrames(150, kFrame);  // everything unlocked from the start has grown and is carved
    const FloorRect box = Furniture(hospital.level, GetParam().piece);
    const float radius = hospital.level.player.radius;
    const Vec2 side = GetParam().side;
    const Vec2 half = 0.5f * box.size;
    // Half a unit clear of the side's middle, heading straight at the piece's centre.
    const Vec2 start = box.center + side * (std::abs(side.x) * half.x + std::abs(side.y) * half.y + radius + 0.5f);
    Engine::Transform& player = hospital.scene.player->GetTransform();
    player.SetPosition(OnFloor(start));
    world.Frame(kFrame);
    Engine::JoystickDriver stick(*hospital.scene.joystick);
    stick.Hold(-side);
    float deepest = 1e9f;
    for (int frame = 0; frame < 100; ++frame) {
        world.Frame(kFrame);
        deepest = std::min(deepest, OutsideBy(box, player.Position()));
    }
    stick.Release();
    // Box2D's skin lets a body rest a centimetre or two into a wall.
    EXPECT_GE(deepest, radius - 0.03f) << "the player walked into the " << GetParam().piece;
    EXPECT_LT(OutsideBy(box, player.Position()), radius + 0.1f) << "the stick did walk him up to it";
}

INSTANTIATE_TEST_SUITE_P(
    EverySide, FurnitureTest,
    testing::Values(Approach{"bed", {0.0f, -1.0f}}, Approach{"bed", {0.0f, 1.0f}}, Approach{"bed", {-1.0f, 0.0f}},
                    Approach{"bed", {1.0f, 0.0f}}, Approach{"conveyor", {0.0f, -1.0f}}, Approach{"conveyor", {0.0f, 1.0f}},
                    Approach{"conveyor", {-1.0f, 0.0f}}, Approach{"conveyor", {1.0f, 0.0f}},
                    Approach{"child table", {0.0f, -1.0f}}, Approach{"child table", {0.0f, 1.0f}},
                    Approach{"child table", {-1.0f, 0.0f}}, Approach{"child table", {1.0f, 0.0f}},
                    Approach{"shop counter", {0.0f, -1.0f}}, Approach{"shop counter", {0.0f, 1.0f}},
                    Approach{"shop counter", {-1.0f, 0.0f}}, Approach{"shop counter", {1.0f, 0.0f}}),
    [](const testing::TestParamInfo<Approach>& info) {
        std::string name = info.param.piece;
        std::replace(name.begin(), name.end(), ' ', '_');
        const Vec2 s = info.param.side;
        return name + (s.y < 0.0f ? "_south" : s.y > 0.0f ? "_north" : s.x < 0.0f ? "_west" : "_east");
    });

TEST(FurnitureUnlockTest, ABedBoughtWhereThePlayerStandsPushesHimOutAndThenHoldsHimOff) {
    DefaultHospital hospital{[] { Engine::Preferences().SetString("MoneyBalance", "{\"_value\":1000}"); }};
    Engine::World& world = hospital.world;
    const BuyZonePresenter& zone = hospital.Zone("bed-2");
    Engine::Transform& player = hospital.scene.player->GetTransform();
    player.SetPosition(zone.GetTransform().Position());
    for (int frame = 0; frame < 500 && hospital.scene.bedList->Count() < 2; ++frame) world.Frame(kFrame);
    ASSERT_EQ(hospital.scene.bedList->Count(), 2) << "bed-2 was not bought";
    world.RunFrames(100, kFrame);  // grown
    FloorRect bed{Vec2{zone.GetTransform().Position().x, zone.GetTransform().Position().z}, hospital.level.beds.size, 0.0f};
    const float radius = hospital.level.player.radius;
    EXPECT_GE(OutsideBy(bed, player.Position()), radius - 0.03f) << "the new bed kept the player inside it";
    // Out, he is not let back in.
    Engine::JoystickDriver stick(*hospital.scene.joystick);
    const Vec3 toward = zone.GetTransform().Position() - player.Position();
    stick.Hold(glm::normalize(Vec2{toward.x, toward.z}));
    float deepest = 1e9f;
    for (int frame = 0; frame < 60; ++frame) {
        world.Frame(kFrame);
        deepest = std::min(deepest, OutsideBy(bed, player.Position()));
    }
    EXPECT_GE(deepest, radius - 0.03f);
}

}  // namespace
}  // namespace Cradlewick::Level
