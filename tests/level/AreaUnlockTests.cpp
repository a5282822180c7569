// The default hospital's hidden wings: bought, a wing grows into view inside its own floor, its gate
// keeping the player out until it has, so nothing of it sweeps over the ward on the way.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/PreferenceStore.h"
#include "economy/MoneyHolder.h"
#include "economy/UnlockableMapZone.h"
#include "level/DefaultHospital.h"
#include "level/LevelGeometry.h"

namespace Cradlewick::Level {
namespace {

using Testing::Across;
using Testing::DefaultHospital;
using Testing::kFrame;

constexpr int kGrowFrames = 50;  // an unlocked area grows for 1 s

class LevelAreaTest : public testing::Test {
protected:
    DefaultHospital hospital{[] { Engine::Preferences().SetString("MoneyBalance", "{\"_value\":1000}"); }};
    Engine::World& world = hospital.world;
    Engine::GameObject& eastWing = *hospital.scene.areas.at("east-wing");

    // Stands the player in the east wing's buy zone and runs frames until the wing is active.
    void BuyTheEastWing() {
        hospital.scene.player->GetTransform().SetPosition(hospital.Zone("east-wing").GetTransform().Position());
        for (int frame = 0; frame < 500 && !eastWing.ActiveInHierarchy(); ++frame) world.Frame(kFrame);
        ASSERT_TRUE(eastWing.ActiveInHierarchy()) << "the east wing was not bought";
    }
};

TEST_F(LevelAreaTest, BuyingTheEastWingMovesNobodyAndChargesNoOtherZone) {
    BuyTheEastWing();
    Engine::Transform& player = hospital.scene.player->GetTransform();
    const Vec3 standing = player.Position();
    float moved = 0.0f;
    for (int frame = 0; frame < kGrowFrames + 10; ++frame) {
        world.Frame(kFrame);
        moved = std::max(moved, Across(player.Position(), standing));
    }
    EXPECT_LT(moved, 0.01f) << "the growing wing pushed the standing player";
    EXPECT_EQ(hospital.scene.money->Value(), 1000 - hospital.Zone("east-wing").TotalCost());
    for (const BuyZoneData& zone : hospital.level.buyZones) {
        if (zone.id == "east-wing") continue;
        EXPECT_FALSE(Engine::Preferences().HasKey(zone.id)) << zone.id << " was charged";
    }

    // Grown, everything of the wing stands where the level file puts it.
    for (const BuyZoneData& zone : hospital.level.buyZones) {
        if (zone.area != "east-wing") continue;
        EXPECT_LT(Across(hospital.Zone(zone.id).GetTransform().Position(), OnFloor(zone.place.center)), 1e-4f) << zone.id;
    }
    EXPECT_EQ(eastWing.GetTransform().LocalScale(), Vec3{1.0f});
}

TEST_F(LevelAreaTest, TheGateStaysUntilTheWingHasGrown) {
    Engine::GameObject& gate = *world.Find("Gate east-wing 0");
    world.RunFrames(5, kFrame);
    EXPECT_TRUE(gate.ActiveSelf());
    BuyTheEastWing();
    world.RunFrames(kGrowFrames - 5, kFrame);
    EXPECT_LT(eastWing.GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(gate.ActiveSelf()) << "the gate let the player in while the wing was still growing";
    world.RunFrames(10, kFrame);
    EXPECT_FALSE(gate.ActiveSelf());
}

TEST(LevelAreaGrowTest, AGrowingWingPushesNoPlayerPressedIntoTheWardsCornersOrAgainstItsGate) {
    // Walls that reach past their floor's edge would sweep over the ward's corners as they grow.
    struct Spot {
        const char* wing;
        Vec2 at;
    } spots[] = {{"north-wing", {-9.6f, 7.6f}}, {"north-wing", {9.6f, 7.6f}}, {"north-wing", {0.0f, 7.6f}},
                 {"east-wing", {9.6f, 7.6f}},   {"east-wing", {9.6f, -7.6f}}, {"east-wing", {9.6f, 0.0f}}};
    for (const Spot& spot : spots) {
        DefaultHospital hospital;
        Engine::Transform& player = hospital.scene.player->GetTransform();
        player.SetPosition(OnFloor(spot.at));
        hospital.world.RunFrames(10, kFrame);  // pressed against the walls or the gate, it comes to rest
        const Vec3 resting = player.Position();
        Engine::GameObject& unlocker = *hospital.world.Find(std::string("Unlock ") + spot.wing);
        unlocker.GetComponent<UnlockableMapZone>()->Unlock(unlocker.GetTransform(), true);
        float moved = 0.0f;
        for (int frame = 0; frame < kGrowFrames + 10; ++frame) {
            hospital.world.Frame(kFrame);
            moved = std::max(moved, Across(player.Position(), resting));
        }
        EXPECT_LT(moved, 0.002f) << spot.wing << " pushed a player at (" << spot.at.x << ", " << spot.at.y << ")";
    }
}

}  // namespace
}  // namespace Cradlewick::Level
