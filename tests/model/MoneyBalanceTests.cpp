/*
 * Checks the player's balance: adding, spending, and the record it keeps in the preference store.
 * Add and Spend refuse amounts below 1 and hold the result between 0 and INT_MAX. Spending raises
 * Changed even when the balance stays at 0, while Load is silent, so whoever shows the balance has
 * to read it after loading.
 */
#include "model/MoneyBalance.h"

#include <gtest/gtest.h>

#include <climits>

#include "base/PreferenceStore.h"
#include "ErrorExpectations.h"
#include "MemoryPreferencesScope.h"

namespace Cradlewick::Model {
namespace {

using Testing::ExpectArgumentOutOfRange;

class MoneyBalanceTest : public testing::Test {
protected:
    MoneyBalanceTest() { _onChanged = _balance.Changed.Subscribe([this] { ++_changed; }); }

    Testing::MemoryPreferencesScope _preferences;
    MoneyBalance _balance;
    Engine::Subscription _onChanged;
    int _changed = 0;
};

TEST_F(MoneyBalanceTest, FreshInstallLoadsZeroWithoutChanged) {
    _balance.Load();
    EXPECT_EQ(_balance.Value(), 0);
    EXPECT_EQ(_changed, 0);
}

TEST_F(MoneyBalanceTest, SaveWritesTheExactRecordUnderItsKey) {
    _balance.Add(350);
    _balance.Save();
    EXPECT_EQ(Engine::Preferences().GetString("MoneyBalance"), R"({"_value":350})");
}

TEST_F(MoneyBalanceTest, LoadTakesTheSavedBalanceWithoutChanged) {
    Engine::Preferences().SetString("MoneyBalance", R"({"_value":350})");
    _balance.Load();
    EXPECT_EQ(_balance.Value(), 350);
    EXPECT_EQ(_changed, 0);
}

TEST_F(MoneyBalanceTest, SpendingMoreThanTheBalanceLeavesZero) {
    _balance.Add(50);
    // Drops what Add has counted, so that only the events of Spend are measured.
    _changed = 0;
    // 50 - 80 would be -30; the balance stops at 0 and the shortfall is not reported to the
    // caller.
    _balance.Spend(80);
    EXPECT_EQ(_balance.Value(), 0);
    EXPECT_EQ(_changed, 1);

    _balance.Spend(1);  // already 0: still announced
    EXPECT_EQ(_balance.Value(), 0);
    EXPECT_EQ(_changed, 2);
}

TEST_F(MoneyBalanceTest, NonPositiveAmountsAreRefusedAndChangeNothing) {
    _balance.Add(10);
    _changed = 0;
    for (int value : {0, -1, INT_MIN}) {
        ExpectArgumentOutOfRange([&] { _balance.Add(value); }, "value");
        ExpectArgumentOutOfRange([&] { _balance.Spend(value); }, "value");
    }
    EXPECT_EQ(_balance.Value(), 10);
    EXPECT_EQ(_changed, 0);
}

TEST_F(MoneyBalanceTest, ExtremeAmountsDoNotWrap) {
    _balance.Add(INT_MAX);
    // The second amount has no room left and is lost: one Spend of INT_MAX then empties the
    // balance.
    _balance.Add(INT_MAX);
    EXPECT_EQ(_balance.Value(), INT_MAX);
    _balance.Spend(INT_MAX);
    EXPECT_EQ(_balance.Value(), 0);
}

}  // namespace
}  // namespace Cradlewick::Model
