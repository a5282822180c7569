// The debug panel in a small hospital: a player, a buy zone, the analytics components and the panel,
// loaded and reloaded through a SceneReload as the app does.
#include "debug/Test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analytics/AnalyticsTestScene.h"
#include "debug/DebugPanel.h"
#include "debug/SceneReload.h"
#include "economy/EconomyTestScene.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"

namespace DebugTesting {
namespace {

using AnalyticsTesting::Outbox;
using Engine::Vec3;
using Engine::World;
using testing::Contains;
using testing::ElementsAre;

constexpr float kFrame = EconomyTesting::kFrame;
constexpr int kZoneCost = 300;
// The zone stands at the origin, so a player placed here does not pay into it.
const Vec3 kAwayFromTheZone{10.0f, 0.0f, 0.0f};

// The balance as the store keeps it: 500 becomes {"_value":500}.
std::string BalanceRecord(int value) { return "{\"_value\":" + std::to_string(value) + "}"; }

class DebugPanelTest : public testing::Test {
protected:
    // The level: built afresh by every reload, from whatever the store holds then.
    void Build(World& w) {
        input = &w.CreateObject("Input").AddComponent<Engine::InputSource>();
        auto& target = EconomyTesting::MakeReference(w);
        zone = EconomyTesting::MakeBuyZone(w, "Bed1", kZoneCost, Vec3{0.0f}, &target).presenter;
        holder = EconomyTesting::MakePlayer(w, playerAt).holder;
        playerAt = kAwayFromTheZone;  // a reloaded level starts the player where the level says
        auto& analytics = w.CreateObject("Analytics").AddComponent<EventAnalytics>();
        analytics._moneyHolder = holder;
        // The client belongs to the fixture, so one outbox sees the events of the first scene and
        // of the reloaded one.
        analytics._clientOverride = &client;
        // A fixed culture and a fixed day make the stored dates and the sent events the same on
        // any machine.
        analytics._culture = *Cradlewick::Analytics::Culture::Named("C");
        analytics._today = [] { return std::chrono::year{2026} / std::chrono::December / 23; };
        w.CreateObject("PlayTime").AddComponent<EventAnalyticsPlayTimeLogger>()._eventAnalytics = &analytics;
        // The callback just asks for the reload. Reloading here would destroy the panel and its
        // button while the click is still running.
        panel = AddDebugPanel(w, {debugOption, holder, input, [this] { reload.Request(); }});
    }
    void Load() { reload.Load(*world); }
    // Keeps the app's order: a pending reload is applied before a frame, never inside one. A
    // request made before the call takes effect ahead of its first frame; one made during the last
    // frame stays pending.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            reload.ApplyPending(*world);
            world->Frame(kFrame);
        }
    }
    // The button must exist, since the result of Find is used unchecked: call this with the panel
    // loaded.
    bool Click(const char* button) { return world->Find(button)->GetComponent<Engine::Button>()->Click(); }
    Engine::PreferenceStore& Store() { return Engine::Preferences(); }

    // Members are destroyed in reverse order, so the store, the client and the outbox outlive the
    // world and its components.
    Cradlewick::Model::Testing::MemoryPreferencesScope store;
    Engine::Analytics::Client client;
    Outbox outbox{client};
    std::unique_ptr<World> world = std::make_unique<World>();
    SceneReload reload{[this](World& w) { Build(w); }};
    bool debugOption = true;
    Vec3 playerAt = kAwayFromTheZone;
    Engine::InputSource* input = nullptr;
    BuyZonePresenter* zone = nullptr;
    MoneyHolder* holder = nullptr;
    ::Test* panel = nullptr;
};

// A reset takes 9999 from the balance and stops at zero: 12000 leaves 2001, while 500 leaves 0.
struct ResetCase {
    const char* name;
    int balance;
    int balanceAfter;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const ResetCase& c, std::ostream* out) { *out << c.name; }

class DebugPanelResetTest : public DebugPanelTest, public testing::WithParamInterface<ResetCase> {};

TEST_P(DebugPanelResetTest, WipesEveryEntrySpends9999AndReloadsFromTheCleanStore) {
    const ResetCase& c = GetParam();
    Store().SetString("MoneyBalance", BalanceRecord(c.balance));
    Store().SetString("Bed1", "{\"_dynamicCost\":{\"_totalCost\":300,\"_currentCost\":120}}");
    Store().SetInt("PlayerSpeedRateGUID", 2);
    Store().SetInt("Tutorial", 1);
    Store().SetString("RegDay", "12/01/26 00:00:00");
    Store().SetInt("SessionCount", 5);
    Store().SetString("AllPlayTime", "01:00:00");
    Load();
    Frames(3);
    ASSERT_EQ(zone->CurrentCost(), 120);
    // Empties the outbox of the first scene's events, so the list checked at the end comes from
    // the reloaded scene alone.
    outbox.Take();

    ASSERT_TRUE(Click(DebugResetButtonName));
    // Nothing is torn down inside the click: the reload waits for the frame loop.
    EXPECT_TRUE(reload.IsPending());
    EXPECT_EQ(holder->Value(), c.balanceAfter);
    // The balance has to be in the store again after the wipe, because the reloaded holder starts
    // from it.
    EXPECT_EQ(Store().GetString("MoneyBalance"), BalanceRecord(c.balanceAfter));
    EXPECT_FALSE(Store().HasKey("Bed1"));

    Frames(1);
    EXPECT_FALSE(reload.IsPending());
    EXPECT_EQ(holder->Value(), c.balanceAfter);
    // With its record wiped, the zone is back at the full 300 and not at the 120 it was loaded
    // with.
    EXPECT_EQ(zone->CurrentCost(), kZoneCost);
    for (const char* gone : {"Bed1", "PlayerSpeedRateGUID", "Tutorial", "AllPlayTime"})
        EXPECT_FALSE(Store().HasKey(gone)) << gone;
    // The analytics start of the reloaded scene is a first start again.
    EXPECT_EQ(Store().GetInt("SessionCount"), 1);
    // The stored day puts the month first, while the event below puts the day first: 12/23/26
    // against 23/12/26.
    EXPECT_EQ(Store().GetString("RegDay"), "12/23/26 00:00:00");
    EXPECT_THAT(outbox.Take(), ElementsAre("set once reg_day=\"23/12/26\"", "set days_in_game=0", "set session_count=1",
                                           "set current_soft=" + std::to_string(c.balanceAfter),
                                           "game_start {\"count\":1}"));
}

INSTANTIATE_TEST_SUITE_P(Balances, DebugPanelResetTest,
                         testing::Values(ResetCase{"Balance500", 500, 0}, ResetCase{"Balance12000", 12000, 2001},
                                         ResetCase{"Balance9999", 9999, 0}, ResetCase{"Balance0", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DebugPanelTest, AResetWhilePayingInAZoneLeavesTheZoneUnpaid) {
    Store().SetString("MoneyBalance", BalanceRecord(20000));
    // Starts the player inside the zone for the first build. Build then moves playerAt away, so
    // the frame after the reload cannot pay into the new zone and hide a wrong cost.
    playerAt = Vec3{0.0f};
    Load();
    Frames(40);
    ASSERT_LT(zone->CurrentCost(), kZoneCost);
    // Read after part of the cost is paid. At most 300 of the 20000 can be gone, so the 9999 is
    // taken in full, and what was paid is not given back.
    const int before = holder->Value();
    ASSERT_TRUE(Click(DebugResetButtonName));
    Frames(1);
    EXPECT_EQ(zone->CurrentCost(), kZoneCost);
    EXPECT_FALSE(Store().HasKey("Bed1"));
    EXPECT_EQ(holder->Value(), before - 9999);
}

TEST_F(DebugPanelTest, AddingThreeTimesFromZeroReads600SavedAfterEachPress) {
    Load();
    for (int expected : {200, 400, 600}) {
        ASSERT_TRUE(Click(DebugAddMoneyButtonName));
        EXPECT_EQ(holder->Value(), expected);
        // No frame runs between the presses, so the save has to happen within the click itself.
        EXPECT_EQ(Store().GetString("MoneyBalance"), BalanceRecord(expected));
    }
    Frames(1);
    EXPECT_EQ(holder->Value(), 600);
}

TEST_F(DebugPanelTest, ADisabledPanelHearsNoClicks) {
    Load();
    panel->SetEnabled(false);
    // The result of Click is ignored: what counts is that neither the balance nor the reload
    // request changes.
    Click(DebugAddMoneyButtonName);
    Click(DebugResetButtonName);
    EXPECT_EQ(holder->Value(), 0);
    EXPECT_FALSE(reload.IsPending());
}

TEST_F(DebugPanelTest, EscapeTogglesBetweenATenthAndNormalSpeed) {
    Load();
    Frames(1);
    // The key press is seen by the next frame, so a frame has to run before the time scale is
    // checked.
    input->KeyDown(Engine::ActionKey::Escape);
    Frames(1);
    EXPECT_FLOAT_EQ(world->TimeScale(), 0.1f);
    Frames(3);
    EXPECT_FLOAT_EQ(world->TimeScale(), 0.1f) << "one press, one toggle";
    input->KeyDown(Engine::ActionKey::Escape);
    Frames(1);
    EXPECT_FLOAT_EQ(world->TimeScale(), 1.0f);

    world->SetTimeScale(0.3f);
    input->KeyDown(Engine::ActionKey::Escape);
    Frames(1);
    EXPECT_FLOAT_EQ(world->TimeScale(), 1.0f) << "below a half counts as slow";
    // Exactly a half still counts as normal speed, so the toggle slows down to 0.1 where 0.3 went
    // up to 1.
    world->SetTimeScale(0.5f);
    input->KeyDown(Engine::ActionKey::Escape);
    Frames(1);
    EXPECT_FLOAT_EQ(world->TimeScale(), 0.1f);
}

TEST_F(DebugPanelTest, WithoutTheDebugOptionThereIsNoPanel) {
    // Build reads the option, so it has to be cleared before the load.
    debugOption = false;
    Load();
    EXPECT_EQ(panel, nullptr);
    for (const char* name : {DebugPanelName, DebugResetButtonName, DebugAddMoneyButtonName})
        EXPECT_EQ(world->Find(name), nullptr) << name;
    // Without a panel nothing answers Escape, and the speed stays normal.
    input->KeyDown(Engine::ActionKey::Escape);
    Frames(1);
    EXPECT_FLOAT_EQ(world->TimeScale(), 1.0f);
}

}  // namespace
}  // namespace DebugTesting
