// Where a mother stands to pay: a body's width outside the middle of the money zone's side she comes
// from, turned and scaled with the zone; a zone without a box is paid at its centre.
#include <gtest/gtest.h>

#include "economy/MoneyZone.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "hospital/GoToExit.h"

namespace {

using Engine::Vec3;

struct SpotCase {
    const char* name;
    float yaw;
    Vec3 from;
    Vec3 spot;  // radius 0.35 and the 0.1 gap: 0.45 beyond the side
};

class PaySpotTest : public testing::TestWithParam<SpotCase> {};

TEST_P(PaySpotTest, IsOutsideTheSideFacingHer) {
    Engine::World world;
    MoneyZone* zone = nullptr;
    world.LoadScene([&](Engine::World& w) {
        Engine::GameObject& object = w.CreateObject("MoneyZone");
        object.GetTransform().SetPosition(Vec3{-5.0f, 0.0f, -6.5f});
        object.GetTransform().SetEulerAngles(Vec3{0.0f, GetParam().yaw, 0.0f});
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.SetSize(Engine::Vec2{2.0f, 1.0f});
        box.SetTrigger(true);
        zone = &object.AddComponent<MoneyZone>();
    });
    const Vec3 spot = GoToExit::PaySpot(*zone, GetParam().from, 0.35f);
    EXPECT_NEAR(spot.x, GetParam().spot.x, 1e-4f);
    EXPECT_NEAR(spot.z, GetParam().spot.z, 1e-4f);
    EXPECT_EQ(spot.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, PaySpotTest,
    testing::Values(SpotCase{"north", 0.0f, {-4.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, -6.5f + 0.5f + 0.45f}},
                    SpotCase{"south", 0.0f, {-5.5f, 0.0f, -12.0f}, {-5.0f, 0.0f, -6.5f - 0.5f - 0.45f}},
                    SpotCase{"east", 0.0f, {1.0f, 0.0f, -6.0f}, {-5.0f + 1.0f + 0.45f, 0.0f, -6.5f}},
                    SpotCase{"west", 0.0f, {-9.0f, 0.0f, -7.0f}, {-5.0f - 1.0f - 0.45f, 0.0f, -6.5f}},
                    // Turned a quarter, its long side faces west and east: 2 by 1 reads along z.
                    SpotCase{"turned_north", 90.0f, {-5.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, -6.5f + 1.0f + 0.45f}},
                    // Inside, she leaves by the nearest side.
                    SpotCase{"inside", 0.0f, {-4.8f, 0.0f, -6.2f}, {-5.0f, 0.0f, -6.5f + 0.5f + 0.45f}}),
    [](const testing::TestParamInfo<SpotCase>& info) { return std::string(info.param.name); });

TEST(PaySpotTest, AZoneWithoutABoxIsPaidAtItsCentre) {
    Engine::World world;
    MoneyZone* zone = nullptr;
    world.LoadScene([&](Engine::World& w) {
        Engine::GameObject& object = w.CreateObject("MoneyZone");
        object.GetTransform().SetPosition(Vec3{2.0f, 0.0f, 3.0f});
        zone = &object.AddComponent<MoneyZone>();
    });
    EXPECT_EQ(GoToExit::PaySpot(*zone, Vec3{9.0f, 0.0f, 9.0f}, 0.35f), (Vec3{2.0f, 0.0f, 3.0f}));
}

}  // namespace
