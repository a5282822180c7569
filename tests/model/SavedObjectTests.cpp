// Records under a key that are not the game's own: broken JSON or another shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "model/BuyZone.h"
#include "model/MemoryPreferencesScope.h"
#include "model/MoneyBalance.h"

namespace Cradlewick::Model {
namespace {

// Loads `load` with stderr captured and returns the number of lines written there.
template <class Load>
int StderrLinesOf(Load&& load) {
    // Capturing redirects stderr until GetCapturedStderr is called, so the two calls must stay
    // paired around the load.
    testing::internal::CaptureStderr();
    load();
    const std::string output = testing::internal::GetCapturedStderr();
    int lines = 0;
    // The comparison adds 1 for a newline and 0 for other characters.
    for (char ch : output) lines += ch == '\n';
    // A last line without a newline would be missed by the count: "a\nb" gives 1. This check makes
    // such output fail instead of passing as one line.
    EXPECT_TRUE(output.empty() || output.back() == '\n') << output;
    return lines;
}

// Texts that are no record at all.
const std::vector<const char*> BrokenTexts = {"", "not json", R"({"_value":)", "[]", "42", "null", R"("text")"};

// Each text runs as a test of its own with a new preference scope, so no record carries over from
// one text to the next.
class ForeignBalanceRecordTest : public testing::TestWithParam<const char*> {
protected:
    Testing::MemoryPreferencesScope _preferences;
};

TEST_P(ForeignBalanceRecordTest, IsIgnoredWithOneLineAndTheBalanceKept) {
    MoneyBalance balance;
    // A non-zero start value tells a kept balance from one that the failed load has reset to 0.
    balance.Add(25);
    int changed = 0;
    auto onChanged = balance.Changed.Subscribe([&] { ++changed; });
    Engine::Preferences().SetString("MoneyBalance", GetParam());

    EXPECT_EQ(StderrLinesOf([&] { balance.Load(); }), 1);
    EXPECT_EQ(balance.Value(), 25);
    EXPECT_EQ(changed, 0);
}

INSTANTIATE_TEST_SUITE_P(Broken, ForeignBalanceRecordTest, testing::ValuesIn(BrokenTexts));
// These are valid JSON objects with the right field but an unusable value: a string, a fraction, a
// number too large, null and an object. 4294967296 is 2 to the 32nd, which would become 0 if it
// were cut to 32 bits, so the range has to be checked before the value is narrowed.
INSTANTIATE_TEST_SUITE_P(OtherShape, ForeignBalanceRecordTest,
                         testing::Values(R"({"_value":"350"})", R"({"_value":1.5})", R"({"_value":4294967296})",
                                         R"({"_value":null})", R"({"_value":{}})"));

class ForeignZoneRecordTest : public testing::TestWithParam<const char*> {
protected:
    Testing::MemoryPreferencesScope _preferences;
};

TEST_P(ForeignZoneRecordTest, IsIgnoredWithOneLineAndTheCostsKept) {
    BuyZone zone(500, "zone");
    // Makes the two costs differ, 500 in total and 400 still to pay, so the checks below notice a
    // load that overwrites either of them or sets one from the other.
    zone.ReduceCost(100);
    int unlocked = 0;
    auto onUnlocked = zone.Unlocked.Subscribe([&] { ++unlocked; });
    Engine::Preferences().SetString("zone", GetParam());

    EXPECT_EQ(StderrLinesOf([&] { zone.Load(); }), 1);
    EXPECT_EQ(zone.TotalCost(), 500);
    EXPECT_EQ(zone.CurrentCost(), 400);
    EXPECT_EQ(unlocked, 0);
}

INSTANTIATE_TEST_SUITE_P(Broken, ForeignZoneRecordTest, testing::ValuesIn(BrokenTexts));
// The fault sits at different depths here: the cost object is replaced by a number or an array, or
// one cost inside it is bad. -2147483649 is one below the smallest 32-bit int. The last record has
// a usable current cost of 0 beside a null total, so taking fields one by one would change the
// zone before the bad field was noticed.
INSTANTIATE_TEST_SUITE_P(OtherShape, ForeignZoneRecordTest,
                         testing::Values(R"({"_dynamicCost":7})", R"({"_dynamicCost":[500,0]})",
                                         R"({"_dynamicCost":{"_currentCost":"0"}})",
                                         R"({"_dynamicCost":{"_totalCost":500,"_currentCost":-2147483649}})",
                                         R"({"_dynamicCost":{"_totalCost":null,"_currentCost":0}})"));

// Here the key holds a value of another preference kind, not a bad text. The number 350 must not
// be taken as the balance, and the load has to report something on stderr; how many lines it
// writes is left open.
TEST(SavedRecordKindTest, AnIntUnderTheKeyIsIgnoredLikeAForeignText) {
    Testing::MemoryPreferencesScope preferences;
    Engine::Preferences().SetInt("MoneyBalance", 350);
    MoneyBalance balance;
    testing::internal::CaptureStderr();
    balance.Load();
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(balance.Value(), 0);
}

TEST(SavedRecordRoundTripTest, AnotherObjectLoadsWhatOneSaved) {
    Testing::MemoryPreferencesScope preferences;
    BuyZone saved(500, "zone");
    saved.ReduceCost(500);
    saved.Save();
    MoneyBalance money;
    money.Add(7);
    money.Save();

    // Built with 900, so a total of 500 after the load can only have come from the record.
    BuyZone loaded(900, "zone");
    int unlocked = 0;
    auto onUnlocked = loaded.Unlocked.Subscribe([&] { ++unlocked; });
    // The saved current cost is 0, and loading it raises Unlocked once. That differs from the
    // balance, whose Load raises no Changed event.
    loaded.Load();
    MoneyBalance loadedMoney;
    loadedMoney.Load();

    EXPECT_EQ(loaded.TotalCost(), 500);
    EXPECT_EQ(loaded.CurrentCost(), 0);
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(loadedMoney.Value(), 7);
}

}  // namespace
}  // namespace Cradlewick::Model
