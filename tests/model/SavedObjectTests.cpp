// Records under a key that are not the game's own: broken JSON, another shape, or values the game never
// writes. Each is reported in one line, played as the object's own values and left as stored until those
// change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/PreferenceStore.h"
#include "model/BuyZone.h"
#include "MemoryPreferencesScope.h"
#include "model/MoneyBalance.h"

namespace Cradlewick::Model {
namespace {

// Loads `load` with stderr captured and returns the number of lines written there.
template <class Load>
int StderrLinesOf(Load&& load) {
    // The capture covers just the call passed in, so anything printed while a test sets up is not
    // counted.
    testing::internal::CaptureStderr();
    load();
    const std::string output = testing::internal::GetCapturedStderr();
    int lines = 0;
    for (char ch : output) lines += ch == '\n';
    // Lines are counted by their newlines, so a last line without one would be missed; this check
    // makes such output fail.
    EXPECT_TRUE(output.empty() || output.back() == '\n') << output;
    return lines;
}

// Texts that are no record at all.
const std::vector<const char*> BrokenTexts = {"", "not json", R"({"_value":)", "[]", "42", "null", R"("text")"};

class ForeignBalanceRecordTest : public testing::TestWithParam<const char*> {
protected:
    Testing::MemoryPreferencesScope _preferences;
};

TEST_P(ForeignBalanceRecordTest, IsIgnoredWithOneLineAndTheBalanceKept) {
    MoneyBalance balance;
    // A balance other than the default of 0 shows that a refused record leaves the value in play
    // alone instead of resetting it.
    balance.Add(25);
    int changed = 0;
    auto onChanged = balance.Changed.Subscribe([&] { ++changed; });
    Engine::Preferences().SetString("MoneyBalance", GetParam());

    EXPECT_EQ(StderrLinesOf([&] { balance.Load(); }), 1);
    EXPECT_EQ(balance.Value(), 25);
    EXPECT_EQ(changed, 0);
    // Nothing has changed since the refused Load, so Save must not write 25 over the foreign text.
    balance.Save();
    EXPECT_EQ(Engine::Preferences().GetString("MoneyBalance"), GetParam()) << "left alone";
}

INSTANTIATE_TEST_SUITE_P(Broken, ForeignBalanceRecordTest, testing::ValuesIn(BrokenTexts));
// Numbers are neither converted nor cut to fit: "350" in quotes and 1.5 are refused. 4294967296 is
// 2 to the power of 32, which would turn into 0 if it were narrowed to 32 bits.
INSTANTIATE_TEST_SUITE_P(OtherShape, ForeignBalanceRecordTest,
                         testing::Values(R"({"_value":"350"})", R"({"_value":1.5})", R"({"_value":4294967296})",
                                         R"({"_value":null})", R"({"_value":{}})"));

class ForeignZoneRecordTest : public testing::TestWithParam<const char*> {
protected:
    Testing::MemoryPreferencesScope _preferences;
};

TEST_P(ForeignZoneRecordTest, IsIgnoredWithOneLineAndTheCostsKept) {
    BuyZone zone(500, "zone");
    // Brings the cost to 400, so that keeping the cost in play can be told apart from going back
    // to the creation cost of 500.
    zone.ReduceCost(100);
    int unlocked = 0;
    auto onUnlocked = zone.Unlocked.Subscribe([&] { ++unlocked; });
    Engine::Preferences().SetString("zone", GetParam());

    EXPECT_EQ(StderrLinesOf([&] { zone.Load(); }), 1);
    EXPECT_EQ(zone.TotalCost(), 500);
    EXPECT_EQ(zone.CurrentCost(), 400);
    EXPECT_EQ(unlocked, 0);
    zone.Save();
    EXPECT_EQ(Engine::Preferences().GetString("zone"), GetParam()) << "left alone";
}

INSTANTIATE_TEST_SUITE_P(Broken, ForeignZoneRecordTest, testing::ValuesIn(BrokenTexts));
// One bad field spoils the whole record. In the last text the current cost of 0 is valid by
// itself, but taking it while skipping the null total would unlock the zone for free. -2147483649
// is one below the smallest 32-bit int and would wrap to a large positive cost if narrowed.
INSTANTIATE_TEST_SUITE_P(OtherShape, ForeignZoneRecordTest,
                         testing::Values(R"({"_dynamicCost":7})", R"({"_dynamicCost":[500,0]})",
                                         R"({"_dynamicCost":{"_currentCost":"0"}})",
                                         R"({"_dynamicCost":{"_totalCost":500,"_currentCost":-2147483649}})",
                                         R"({"_dynamicCost":{"_totalCost":null,"_currentCost":0}})"));

// Records of the right shape holding values the game never writes.
struct OutOfRange {
    // Stored as it stands, and for the balance also expected word for word in the reported line.
    const char* record;
    const char* why;  // in the line on stderr
};
// Lets GoogleTest show a failing parameter as its JSON text.
void PrintTo(const OutOfRange& c, std::ostream* out) { *out << c.record; }

class BalanceOutOfRangeTest : public testing::TestWithParam<OutOfRange> {
protected:
    Testing::MemoryPreferencesScope _preferences;
};

TEST_P(BalanceOutOfRangeTest, IsDamagedPlayedAsTheBalanceInPlayAndLeftAlone) {
    Engine::Preferences().SetString("MoneyBalance", GetParam().record);
    MoneyBalance balance;
    testing::internal::CaptureStderr();
    balance.Load();
    const std::string err = testing::internal::GetCapturedStderr();
    // Compares the complete output, final newline included, which also proves that exactly one
    // line was written.
    EXPECT_EQ(err, std::string("saved \"MoneyBalance\" is damaged: ") + GetParam().why + " (stored: " +
                       GetParam().record + "); playing with the default; the stored value stays until the game's value "
                                           "changes\n");
    EXPECT_EQ(balance.Value(), 0);
    balance.Save();
    EXPECT_EQ(Engine::Preferences().GetString("MoneyBalance"), GetParam().record);
    // Counts from the 0 in play and not from the damaged number: with -1 stored, the saved result
    // is 5, not 4.
    balance.Add(5);
    balance.Save();
    EXPECT_EQ(Engine::Preferences().GetString("MoneyBalance"), R"({"_value":5})") << "the player's change replaces it";
}

// Both values fit an int, so they pass as well-formed records and are stopped by the range check.
// The smallest int is included as the far end of that range.
INSTANTIATE_TEST_SUITE_P(Balances, BalanceOutOfRangeTest,
                         testing::Values(OutOfRange{R"({"_value":-1})", "$._value is below 0"},
                                         OutOfRange{R"({"_value":-2147483648})", "$._value is below 0"}));

class ZoneOutOfRangeTest : public testing::TestWithParam<OutOfRange> {
protected:
    Testing::MemoryPreferencesScope _preferences;
};

// Follows a damaged zone record through its whole life: reported once by Load, kept by a Save
// without changes, then replaced after the first payment.
TEST_P(ZoneOutOfRangeTest, IsDamagedTheCostsKeptAndLeftAlone) {
    BuyZone zone(500, "bed-2");
    int unlocked = 0;
    auto onUnlocked = zone.Unlocked.Subscribe([&] { ++unlocked; });
    Engine::Preferences().SetString("bed-2", GetParam().record);
    testing::internal::CaptureStderr();
    zone.Load();
    const std::string err = testing::internal::GetCapturedStderr();
    // Only the start is compared here; the rest of the line is pinned by the balance test above.
    EXPECT_THAT(err, testing::StartsWith(std::string("saved \"bed-2\" is damaged: ") + GetParam().why +
                                         " (stored: "));
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(zone.TotalCost(), 500);
    EXPECT_EQ(zone.CurrentCost(), 500);
    EXPECT_EQ(unlocked, 0) << "not unlocked for free";
    zone.Save();
    EXPECT_EQ(Engine::Preferences().GetString("bed-2"), GetParam().record);
    // The smallest payment is enough to release the stored text. The new record is built from the
    // zone's own costs, 500 and 499, and takes nothing from the damaged one.
    zone.ReduceCost(1);
    zone.Save();
    EXPECT_EQ(Engine::Preferences().GetString("bed-2"), R"({"_dynamicCost":{"_totalCost":500,"_currentCost":499}})");
}

// The limits are 1 for the total, and 0 up to the total for the current cost. Where both fields
// are wrong, as with -5 and -9, the line names the total.
INSTANTIATE_TEST_SUITE_P(
    Zones, ZoneOutOfRangeTest,
    testing::Values(
        OutOfRange{R"({"_dynamicCost":{"_totalCost":100,"_currentCost":101}})",
                   "$._dynamicCost._currentCost is above _totalCost"},
        OutOfRange{R"({"_dynamicCost":{"_totalCost":100,"_currentCost":-7}})", "$._dynamicCost._currentCost is below 0"},
        OutOfRange{R"({"_dynamicCost":{"_totalCost":0,"_currentCost":0}})", "$._dynamicCost._totalCost is below 1"},
        OutOfRange{R"({"_dynamicCost":{"_totalCost":-5,"_currentCost":-9}})", "$._dynamicCost._totalCost is below 1"},
        // A missing field keeps the zone's own value, which is then above the stored total.
        OutOfRange{R"({"_dynamicCost":{"_totalCost":300}})", "$._dynamicCost._currentCost is above _totalCost"}));

// The counterpart of the range tests: values right on the limits must load without a word. A
// current cost equal to the total is an untouched zone, and 0 is one that is paid off. With no
// total stored, 120 is measured against the zone's own 500.
TEST(SavedZoneRecordTest, EveryRemainderTheGameCanWriteIsRead) {
    Testing::MemoryPreferencesScope preferences;
    struct Case {
        const char* record;
        int total, current;
    };
    for (const Case& c : {Case{R"({"_dynamicCost":{"_totalCost":1,"_currentCost":1}})", 1, 1},
                          Case{R"({"_dynamicCost":{"_totalCost":300,"_currentCost":0}})", 300, 0},
                          Case{R"({"_dynamicCost":{"_totalCost":300,"_currentCost":300}})", 300, 300},
                          Case{R"({"_dynamicCost":{"_currentCost":120}})", 500, 120}, Case{"{}", 500, 500}}) {
        SCOPED_TRACE(c.record);
        Engine::Preferences().SetString("zone", c.record);
        BuyZone zone(500, "zone");
        // Zero lines matters as much as the costs: a valid record reported as damaged would no
        // longer be overwritten by a plain Save.
        EXPECT_EQ(StderrLinesOf([&] { zone.Load(); }), 0);
        EXPECT_EQ(zone.TotalCost(), c.total);
        EXPECT_EQ(zone.CurrentCost(), c.current);
    }
}

// The store keeps whole numbers and texts apart, and the balance is saved as a text. A bare 350 is
// therefore not taken as the balance, even though the number itself would be a valid one.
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
    // Pays the zone off completely, so the loading object has to raise Unlocked by itself.
    saved.ReduceCost(500);
    saved.Save();
    MoneyBalance money;
    money.Add(7);
    money.Save();

    // Created with a different cost on purpose: the 500 seen after Load can only have come from
    // the record.
    BuyZone loaded(900, "zone");
    int unlocked = 0;
    auto onUnlocked = loaded.Unlocked.Subscribe([&] { ++unlocked; });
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
