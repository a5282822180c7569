/*
 * Checks the cost bookkeeping of a zone that is paid off in parts: reducing the cost, saving it as
 * a JSON record and loading it back. Unlocked is raised whenever a reduction or a load leaves the
 * cost at zero, and the fixture counts those events. Each record goes through the preference store
 * under the zone's key, so a test can plant a text there before Load or read what Save left.
 */
#include "model/BuyZone.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/PreferenceStore.h"
#include "model/DynamicCost.h"
#include "ErrorExpectations.h"
#include "MemoryPreferencesScope.h"

namespace Cradlewick::Model {
namespace {

using Testing::ExpectArgumentOutOfRange;

constexpr const char* ZoneKey = "zone-bed-2";

// The preferences scope is declared first, so it is in place before the zone and outlives it; the
// subscription comes last and so goes before the counter and zone it refers to.
class BuyZoneTest : public testing::Test {
protected:
    BuyZoneTest() { _onUnlocked = _zone.Unlocked.Subscribe([this] { ++_unlocked; }); }

    void Store(const std::string& text) { Engine::Preferences().SetString(ZoneKey, text); }

    Testing::MemoryPreferencesScope _preferences;
    BuyZone _zone{500, ZoneKey};
    int _unlocked = 0;
    Engine::Subscription _onUnlocked;
};

TEST_F(BuyZoneTest, NonPositiveTotalCostIsRefused) {
    for (int totalCost : {0, -1, INT_MIN}) {
        ExpectArgumentOutOfRange([&] { BuyZone zone(totalCost, "zone"); }, "totalCost");
        ExpectArgumentOutOfRange([&] { DynamicCost cost(totalCost); }, "totalCost");
    }
}

TEST_F(BuyZoneTest, FreshInstallKeepsTheCreationCostAndRaisesNothing) {
    _zone.Load();
    EXPECT_EQ(_zone.TotalCost(), 500);
    EXPECT_EQ(_zone.CurrentCost(), 500);
    EXPECT_EQ(_unlocked, 0);
}

TEST_F(BuyZoneTest, SaveWritesTheExactRecordUnderTheZoneKey) {
    _zone.ReduceCost(380);
    _zone.Save();
    EXPECT_EQ(Engine::Preferences().GetString(ZoneKey), R"({"_dynamicCost":{"_totalCost":500,"_currentCost":120}})");
}

TEST_F(BuyZoneTest, LoadTakesBothCostsAndRaisesUnlockedForAPaidZone) {
    int costSeenOnUnlocked = -1;
    // A second listener reads the zone from inside the event: the loaded cost must already be in
    // place when Unlocked is raised.
    auto seeCost = _zone.Unlocked.Subscribe([&] { costSeenOnUnlocked = _zone.CurrentCost(); });
    Store(R"({"_dynamicCost":{"_totalCost":300,"_currentCost":0}})");

    _zone.Load();
    EXPECT_EQ(_zone.TotalCost(), 300);
    EXPECT_EQ(_zone.CurrentCost(), 0);
    EXPECT_EQ(_unlocked, 1);
    EXPECT_EQ(costSeenOnUnlocked, 0);
}

TEST_F(BuyZoneTest, LoadOfAPartlyPaidZoneRaisesNothing) {
    Store(R"({"_dynamicCost":{"_totalCost":500,"_currentCost":120}})");
    _zone.Load();
    EXPECT_EQ(_zone.CurrentCost(), 120);
    EXPECT_EQ(_unlocked, 0);
}

TEST_F(BuyZoneTest, FieldsMissingFromTheRecordKeepTheCreationValues) {
    // Above all, a record without costs must not hand out the zone for free.
    struct Case {
        const char* text;
        int total;
        int current;
    };
    // Each field falls back on its own. With only a total of 900 stored, the current cost stays at
    // the 500 the zone was created with.
    for (const Case& c : {Case{"{}", 500, 500}, Case{R"({"_dynamicCost":{}})", 500, 500},
                          Case{R"({"_dynamicCost":{"_currentCost":70}})", 500, 70},
                          Case{R"({"other":1,"_dynamicCost":{"_totalCost":900}})", 900, 500}}) {
        SCOPED_TRACE(c.text);
        BuyZone zone(500, ZoneKey);
        int unlocked = 0;
        auto onUnlocked = zone.Unlocked.Subscribe([&] { ++unlocked; });
        Store(c.text);
        zone.Load();
        EXPECT_EQ(zone.TotalCost(), c.total);
        EXPECT_EQ(zone.CurrentCost(), c.current);
        EXPECT_EQ(unlocked, 0);
    }
}

TEST_F(BuyZoneTest, ReduceCostRaisesUnlockedOnEveryCallThatLeavesZero) {
    _zone.ReduceCost(380);
    EXPECT_EQ(_zone.CurrentCost(), 120);
    _zone.ReduceCost(30);
    EXPECT_EQ(_zone.CurrentCost(), 90);
    EXPECT_EQ(_unlocked, 0);

    // Far more than the 90 left: the cost stops at 0 instead of going negative.
    _zone.ReduceCost(INT_MAX);
    EXPECT_EQ(_zone.CurrentCost(), 0);
    EXPECT_EQ(_unlocked, 1);
    // The cost was already 0, yet the event comes again, so a listener must cope with being told
    // twice.
    _zone.ReduceCost(1);
    EXPECT_EQ(_zone.CurrentCost(), 0);
    EXPECT_EQ(_unlocked, 2);
    EXPECT_EQ(_zone.TotalCost(), 500);
}

TEST(DynamicCostTest, SubtractStopsAtZeroAndNeverOverflows) {
    struct Case {
        int total;
        int subtract;
        int current;
    };
    // Negative amounts raise the cost, even above the total: 500 - (-20) is 520. 500 - INT_MIN
    // doesn't fit an int, so the result stops at INT_MAX.
    for (const Case& c : {Case{500, 500, 0}, Case{500, INT_MAX, 0}, Case{1, INT_MAX, 0}, Case{500, 0, 500},
                          Case{500, -20, 520}, Case{INT_MAX, -1, INT_MAX}, Case{500, INT_MIN, INT_MAX}}) {
        SCOPED_TRACE(testing::Message() << c.total << " - " << c.subtract);
        DynamicCost cost(c.total);
        cost.Subtract(c.subtract);
        EXPECT_EQ(cost.CurrentCost(), c.current);
        EXPECT_EQ(cost.TotalCost(), c.total);
    }
}

}  // namespace
}  // namespace Cradlewick::Model
