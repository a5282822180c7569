// The bed and mother tracks: where their listeners come from, and what each one receives when.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "economy/MoneyHolder.h"
#include "shop/BirthSpeedModificationPresenter.h"
#include "shop/MotherSpeedModificationPresenter.h"
#include "engine/nav/NavAgent.h"
#include "base/PreferenceStore.h"
#include "HospitalTestLevel.h"
#include "MemoryPreferencesScope.h"
#include "ShopTestScene.h"

namespace ShopTesting {
namespace {

using HospitalTesting::HospitalTestLevel;

// Adds the shop's bed and mother speed presenters to a running test hospital and follows a rate
// from purchase to receiver. A test stores its purchase count first, then builds the level and the
// shop, then unlocks beds or lets mothers spawn, and buys by clicking a panel button. The rate is
// read back from the bed's interactable or the mother's nav agent, while ListenerCount tells how
// many still receive later purchases.
float BirthRate(MotherBed& bed) { return bed.GetGameObject().GetComponentInChildren<MotherBedInteractable>()->SpeedRate(); }
float AgentSpeed(Mother& mother) { return mother.GetComponent<Engine::NavAgent>()->Speed(); }

// The shop's presenters of the hospital tracks, added to a running test hospital with `balance` dollars.
struct HospitalShop {
    // Points into the level's world, so a shop must not be used after its level is gone.
    MoneyHolder* holder = nullptr;
    ShopPanel panel;
    BirthSpeedModificationPresenter* birthSpeed = nullptr;
    MotherSpeedModificationPresenter* motherSpeed = nullptr;

    HospitalShop(HospitalTestLevel& level, int balance) {
        // Stored before the MoneyHolder is created; a balance of 300 becomes {"_value":300}.
        Engine::Preferences().SetString("MoneyBalance", "{\"_value\":" + std::to_string(balance) + "}");
        World& world = level.world;
        // Stays open to the end of the constructor, because the presenters' fields are filled in
        // only after AddComponent returns.
        World::BuildScope scope(world);
        holder = &world.CreateObject("Wallet").AddComponent<MoneyHolder>();
        panel = MakePanel(world, true);
        GameObject& object = world.CreateObject("ShopPresenters");
        birthSpeed = &object.AddComponent<BirthSpeedModificationPresenter>();
        birthSpeed->_view = panel.birthSpeed.view;
        birthSpeed->_moneyHolder = holder;
        birthSpeed->_mothedBeds = level.bedList;
        motherSpeed = &object.AddComponent<MotherSpeedModificationPresenter>();
        motherSpeed->_view = panel.motherSpeed.view;
        motherSpeed->_moneyHolder = holder;
        motherSpeed->_spawner = level.spawner;
    }
};

class HospitalTrackPresenterTest : public testing::Test {
protected:
    // Built before a test's body and destroyed after it, so it outlasts the level and shop whose
    // components use the preferences.
    Cradlewick::Model::Testing::MemoryPreferencesScope store;
};

TEST_F(HospitalTrackPresenterTest, EveryUnlockedBedGetsTheRateAtItsUnlockAndEveryPurchaseAfter) {
    Engine::Preferences().SetInt("BirthSpeedRateGUID", 1);
    // No beds at the start, so both listeners counted at the end come from UnlockBed calls made
    // after the presenter was added.
    HospitalTestLevel level({.beds = 0, .spawning = false});
    HospitalShop shop(level, 300);

    // As a paid bed zone restoring itself would, and a second bed later.
    MotherBed& restored = level.UnlockBed();
    EXPECT_FLOAT_EQ(BirthRate(restored), 1.2f) << "the saved rate, at the unlock";
    level.Run(1);
    ASSERT_TRUE(ClickByName(level.world, ShopButtonNames::kBirthSpeed));
    EXPECT_FLOAT_EQ(BirthRate(restored), 1.3f);
    EXPECT_EQ(shop.panel.birthSpeed.price->Content(), "Max");

    MotherBed& bought = level.UnlockBed();
    EXPECT_FLOAT_EQ(BirthRate(bought), 1.3f);
    EXPECT_EQ(shop.birthSpeed->ListenerCount(), 2);
}

TEST_F(HospitalTrackPresenterTest, MothersGetTheRateFromTheirSpawnAndARemovedOneKeepsHerLast) {
    Engine::Preferences().SetInt("MotherSpeedRateGUID", 2);
    HospitalTestLevel level({.beds = 2, .childCount = 1, .dollars = 1});
    HospitalShop shop(level, 400);
    auto& carrier = level.world.CreateObject("Carrier").AddComponent<HospitalTesting::ScriptedCarrier>();
    carrier.level = &level;

    std::vector<Mother*> removed;
    auto onRemoved = level.spawner->Removed.Subscribe([&](Mother* mother) { removed.push_back(mother); });
    // Compares addresses only, so it can be asked about a mother already destroyed.
    const auto wasRemoved = [&](Mother* mother) { return std::find(removed.begin(), removed.end(), mother) != removed.end(); };

    level.RunUntil([&] { return !level.spawned.empty(); }, 300);
    ASSERT_FALSE(level.spawned.empty());
    EXPECT_FLOAT_EQ(AgentSpeed(*level.spawned[0]), AIMovement::Speed * 1.2f) << "after two purchases: 1.2 at once";

    level.RunUntil([&] { return !removed.empty(); }, 100 * 50);
    ASSERT_EQ(removed.size(), 1u);
    // Taken while she still exists: unlike the raw pointer in the vector, the Ref turns false once
    // she is destroyed, which the last wait relies on.
    const Engine::Ref<Mother> gone = removed[0];
    // Includes the removed mother, who is still walking out, so with three live mothers two
    // listeners are expected.
    const std::vector<Mother*> atPurchase = level.LiveMothers();
    ASSERT_GE(atPurchase.size(), 2u) << "one out of bed, one still on her way or lying";
    EXPECT_EQ(shop.motherSpeed->ListenerCount(), static_cast<int>(atPurchase.size()) - 1);

    ASSERT_TRUE(ClickByName(level.world, ShopButtonNames::kMotherSpeed));
    for (Mother* mother : atPurchase)
        EXPECT_FLOAT_EQ(AgentSpeed(*mother), AIMovement::Speed * (wasRemoved(mother) ? 1.2f : 1.3f))
            << mother->GetGameObject().Name() << (wasRemoved(mother) ? ", removed, keeps what she last got" : "");

    const std::size_t before = level.spawned.size();
    level.RunUntil([&] { return level.spawned.size() > before; }, 100 * 50);
    ASSERT_GT(level.spawned.size(), before);
    EXPECT_FLOAT_EQ(AgentSpeed(*level.spawned.back()), AIMovement::Speed * 1.3f) << "a new mother starts at 1.3";
    level.RunUntil([&] { return !gone; }, 100 * 50);
    EXPECT_FALSE(gone) << "the removed mother walked out and was destroyed";
    level.Run(1);
    const std::vector<Mother*> live = level.LiveMothers();
    // Counted anew rather than as size minus one, since more mothers may have been removed during
    // the waits.
    EXPECT_EQ(shop.motherSpeed->ListenerCount(), std::count_if(live.begin(), live.end(), [&](Mother* m) { return !wasRemoved(m); }));
}

}  // namespace
}  // namespace ShopTesting
