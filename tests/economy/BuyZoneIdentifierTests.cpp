// Zone identifiers are preference keys: clashes are refused when the zones are built.
#include "economy/BuyZoneIdentifiers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Errors.h"
#include "economy/EconomyTestScene.h"
#include "MemoryPreferencesScope.h"

namespace EconomyTesting {
namespace {

using testing::HasSubstr;

// One scene to be refused: a zone with `guid`, perhaps a second one with `otherGuid`, and a part
// of the message expected. otherInHiddenArea matters only when there is a second zone.
struct Clash {
    const char* name;
    const char* guid;
    const char* otherGuid;  // a second zone's, or null
    bool otherInHiddenArea;
    const char* message;
};
// Lets GoogleTest show a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const Clash& c, std::ostream* out) { *out << c.name; }

class BuyZoneIdentifierTest : public testing::TestWithParam<Clash> {
protected:
    // Declared before the world so that it is destroyed after it: objects that reach for the
    // preferences while the world ends still find this store.
    Cradlewick::Model::Testing::MemoryPreferencesScope store;
    World world;
};

// The zones are built under an inactive root and come to life when it is activated, so the creation
// error surfaces from that call.
TEST_P(BuyZoneIdentifierTest, IsRefusedNamingTheZone) {
    const Clash& c = GetParam();
    GameObject& scene = world.CreateObject("Scene");
    // Switched off before the zones are made, so that nothing under it wakes until the
    // SetActive(true) below, inside the try block.
    scene.SetActive(false);
    {
        World::BuildScope scope(world);
        UnlockableReference<>& reference = MakeReference(world);
        MakeBuyZone(world, c.guid, 50, Vec3{0.0f}, &reference).object->GetTransform().SetParent(&scene.GetTransform());
        if (c.otherGuid) {
            GameObject& area = world.CreateObject("HiddenArea");
            // In the hidden case the area is inactive and stays outside the scene root, so
            // activating the root does not wake its zone. The clash has to be found all the same.
            area.SetActive(!c.otherInHiddenArea);
            MakeBuyZone(world, c.otherGuid, 50, Vec3{5.0f, 0.0f, 0.0f}, &reference)
                .object->GetTransform()
                .SetParent(&area.GetTransform());
            // An area that is not hidden is active itself but held back by the inactive root, so
            // both zones come to life in the one call below.
            if (!c.otherInHiddenArea) area.GetTransform().SetParent(&scene.GetTransform());
        }
    }
    try {
        scene.SetActive(true);
        ADD_FAILURE() << "expected InvalidOperationError";
    } catch (const Cradlewick::Model::InvalidOperationError& error) {
        // Only a part of the message is matched, which lets some cases give just its end and leave
        // out the zone's name.
        EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
}

// A zone's name is built from its identifier. That is why the empty one reads "Zone " with a
// trailing space, and why both zones of a duplicate pair appear under the same name in the
// message.
INSTANTIATE_TEST_SUITE_P(
    Clashes, BuyZoneIdentifierTest,
    testing::Values(Clash{"Empty", "", nullptr, false, "buy zone \"Zone \": its identifier is empty"},
                    Clash{"Balance", "MoneyBalance", nullptr, false,
                          "buy zone \"Zone MoneyBalance\": its identifier \"MoneyBalance\" is a reserved preference key"},
                    Clash{"Track", "PlayerSpeedRateGUID", nullptr, false, "is a reserved preference key"},
                    Clash{"Tutorial", "Tutorial", nullptr, false, "is a reserved preference key"},
                    Clash{"PlayTime", "AllPlayTime", nullptr, false, "is a reserved preference key"},
                    Clash{"Duplicate", "Bed1", "Bed1", false,
                          "buy zone \"Zone Bed1\": its identifier \"Bed1\" is also used by buy zone \"Zone Bed1\""},
                    Clash{"DuplicateInAHiddenArea", "Bed1", "Bed1", true, "is also used by buy zone"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuyZoneIdentifierSceneTest, DistinctIdentifiersLoad) {
    Cradlewick::Model::Testing::MemoryPreferencesScope store;
    World world;
    world.LoadScene([](World& w) {
        UnlockableReference<>& reference = MakeReference(w);
        MakeBuyZone(w, "Bed1", 50, Vec3{0.0f}, &reference);
        MakeBuyZone(w, "Bed2", 50, Vec3{5.0f, 0.0f, 0.0f}, &reference);
    });
    // The second zone's label is counted because a clash would be expected to stop that zone;
    // exactly one label shows it was built, and built once.
    EXPECT_EQ(CountObjects(world, "Label Bed2"), 1);
}

// Loading a scene with a clash fails with the message; the world stays usable for a corrected scene.
TEST(BuyZoneIdentifierSceneTest, ASceneWithAClashFailsWithTheMessage) {
    Cradlewick::Model::Testing::MemoryPreferencesScope store;
    World world;
    try {
        world.LoadScene([](World& w) {
            UnlockableReference<>& reference = MakeReference(w);
            MakeBuyZone(w, "Tutorial", 50, Vec3{0.0f}, &reference);
        });
        ADD_FAILURE() << "expected InvalidOperationError";
    } catch (const Cradlewick::Model::InvalidOperationError& error) {
        EXPECT_THAT(error.what(),
                    HasSubstr("buy zone \"Zone Tutorial\": its identifier \"Tutorial\" is a reserved preference key"));
    }
    // Clears away what the failed load left in the world before the corrected scene is loaded into
    // it.
    world.UnloadScene();
    world.LoadScene([](World& w) {
        UnlockableReference<>& reference = MakeReference(w);
        MakeBuyZone(w, "Bed1", 50, Vec3{0.0f}, &reference);
    });
    EXPECT_EQ(CountObjects(world, "Label Bed1"), 1);
}

// Every key the store holds besides the zones', the tracks' taken from the track table.
TEST(BuyZoneIdentifierKeys, AreTheBalanceTheTracksTheTutorialAndTheAnalyticsCounters) {
    // The whole list is compared, so the order counts too, and a key added to or dropped from the
    // reserved ones fails here until this list is changed with it.
    EXPECT_EQ(BuyZoneIdentifiers::ReservedKeys(),
              (std::vector<std::string_view>{"MoneyBalance", "BirthSpeedRateGUID", "PlayerSpeedRateGUID",
                                             "MotherSpeedRateGUID", "Tutorial", "RegDay", "SessionCount",
                                             "AllPlayTime"}));
}

}  // namespace
}  // namespace EconomyTesting
