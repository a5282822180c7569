// Upgrade levels bought in the shop, reported as "soft_spent".
#include "analytics/EventAnalyticsUpgradeEventSender.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/AnalyticsTestScene.h"
#include "economy/EconomyTestScene.h"
#include "shop/ShopTestScene.h"

namespace AnalyticsTesting {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Joins the analytics scene to the economy and shop test scenes, so that a purchase goes the whole
// way from a click on a shop button to the rows in the outbox. Each test calls Run() first: before
// it there is no world to click in and `sender` is null.
class UpgradeSenderTest : public testing::Test {
protected:
    // The player with `balance` and the shop panel open.
    void Run(int balance) {
        Engine::Preferences().SetString("MoneyBalance", "{\"_value\":" + std::to_string(balance) + "}");
        // Has to be set before Start(), which would otherwise add a "Player" with a second money
        // holder.
        scene.makeHolder = false;
        scene.Start(year{2026} / December / 23, [this](Engine::World& w, AnalyticsScene& s) {
            const EconomyTesting::TestPlayer player = EconomyTesting::MakePlayer(w, Engine::Vec3{0.0f});
            s.holder = player.holder;
            // Start() copied `holder` into analytics before calling this function, while it was
            // still null, so the holder of the player just made must be handed over here.
            s.analytics->_moneyHolder = s.holder;
            const ShopTesting::ShopPanel panel = ShopTesting::MakePanel(w, true);
            const ShopTesting::Presenters presenters = ShopTesting::MakePresenters(w, panel, *player.holder, *player.movement);
            sender = &w.CreateObject("UpgradeEvents").AddComponent<EventAnalyticsUpgradeEventSender>();
            sender->_eventAnalytics = s.analytics;
            sender->_tracks = {presenters.playerSpeed, presenters.motherSpeed, presenters.birthSpeed};
        });
        // The rows of the start itself would otherwise stand before those of the purchases.
        scene.outbox.Take();
    }
    // Passes on whether the click succeeded; the tests assert it, so that an empty outbox cannot
    // come from a click that did nothing.
    bool Buy(const char* button) { return ShopTesting::ClickByName(*scene.world, button); }

    AnalyticsScene scene;
    EventAnalyticsUpgradeEventSender* sender = nullptr;
};

// The balance row shows 50, that is 250 less the price of 200: the report goes out after the money
// is taken.
TEST_F(UpgradeSenderTest, BuyingAPlayerSpeedLevelFor200SendsItWithTheBalanceLeft) {
    Run(250);
    ASSERT_TRUE(Buy(ShopButtonNames::kPlayerSpeed));
    EXPECT_THAT(scene.outbox.Take(), ElementsAre("set current_soft=50",
                                                 "soft_spent {\"type\":\"Upgrade\",\"name\":\"PlayerSpeed\",\"amount\":200}"));
}

// Each track is priced by its own level: the first level of all three costs 200 and the second of
// PlayerSpeed 300, so the balance runs 1000, 800, 600, 400, 100.
TEST_F(UpgradeSenderTest, EveryTrackIsReportedByItsNameForThePricePaid) {
    Run(1000);
    for (const char* button : {ShopButtonNames::kMotherSpeed, ShopButtonNames::kBirthSpeed, ShopButtonNames::kPlayerSpeed,
                               ShopButtonNames::kPlayerSpeed})
        ASSERT_TRUE(Buy(button)) << button;
    EXPECT_THAT(scene.outbox.Take(),
                ElementsAre("set current_soft=800", "soft_spent {\"type\":\"Upgrade\",\"name\":\"MotherSpeed\",\"amount\":200}",
                            "set current_soft=600", "soft_spent {\"type\":\"Upgrade\",\"name\":\"BirthSpeed\",\"amount\":200}",
                            "set current_soft=400", "soft_spent {\"type\":\"Upgrade\",\"name\":\"PlayerSpeed\",\"amount\":200}",
                            "set current_soft=100", "soft_spent {\"type\":\"Upgrade\",\"name\":\"PlayerSpeed\",\"amount\":300}"));
}

// Disabling stops the report, not the purchase: 250 - 200 leaves 50, and the 250 added make 300,
// just the price of the second level. The rows after enabling hold that purchase alone, so the one
// missed is not sent later.
TEST_F(UpgradeSenderTest, ADisabledSenderReportsNothing) {
    Run(250);
    sender->SetEnabled(false);
    ASSERT_TRUE(Buy(ShopButtonNames::kPlayerSpeed));
    EXPECT_THAT(scene.outbox.Take(), IsEmpty());
    sender->SetEnabled(true);
    scene.holder->AddMoney(250);
    ASSERT_TRUE(Buy(ShopButtonNames::kPlayerSpeed));
    EXPECT_THAT(scene.outbox.Take(), ElementsAre("set current_soft=0",
                                                 "soft_spent {\"type\":\"Upgrade\",\"name\":\"PlayerSpeed\",\"amount\":300}"));
}

}  // namespace
}  // namespace AnalyticsTesting
