// Buy zones paid by a player standing in them, reported as "soft_spent".
#include "analytics/EventAnalyticsBuyZoneEventSender.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/AnalyticsTestScene.h"
#include "economy/EconomyTestScene.h"

namespace AnalyticsTesting {
namespace {

using EconomyTesting::TestBuyZone;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr year_month_day kDay{year{2026}, December, day{23}};
constexpr float kFrame = EconomyTesting::kFrame;

// Builds the record a zone keeps in the store under its name: ZoneRecord(100, 30) is a zone priced
// at 100 with 30 still to pay. It has to be stored before Run, which builds the zones.
std::string ZoneRecord(int total, int current) {
    return "{\"_dynamicCost\":{\"_totalCost\":" + std::to_string(total) + ",\"_currentCost\":" +
           std::to_string(current) + "}}";
}

class BuyZoneSenderTest : public testing::Test {
protected:
    // Run builds the player together with its money holder, so the scene must not add a holder of
    // its own.
    BuyZoneSenderTest() { scene.makeHolder = false; }

    // The player standing in the conveyor's zone (cost 100) with `balance`; a bed zone (cost 300) far away.
    void Run(int balance) {
        // The balance has to be in the store before the scene is built, because the new holder
        // takes its value from there.
        Engine::Preferences().SetString("MoneyBalance", "{\"_value\":" + std::to_string(balance) + "}");
        scene.Restart(kDay, [this](Engine::World& w, AnalyticsScene& s) {
            auto& conveyourTarget = EconomyTesting::MakeReference(w, "ConveyourReference");
            conveyourTarget._type = UnlockableObjectType::Conveyour;
            conveyour = EconomyTesting::MakeBuyZone(w, "Conveyour1", 100, Engine::Vec3{0.0f}, &conveyourTarget);
            auto& bedTarget = EconomyTesting::MakeReference(w, "BedReference");
            bed = EconomyTesting::MakeBuyZone(w, "Bed1", 300, Engine::Vec3{20.0f, 0.0f, 0.0f}, &bedTarget);
            s.holder = EconomyTesting::MakePlayer(w, Engine::Vec3{0.0f}).holder;
            // Start has already handed the analytics a null holder by the time this callback runs,
            // so the player's holder must be set here as well as on the scene.
            s.analytics->_moneyHolder = s.holder;
            sender = &w.CreateObject("BuyZoneEvents").AddComponent<EventAnalyticsBuyZoneEventSender>();
            sender->_eventAnalytics = s.analytics;
            // The unpaid bed comes first in the list, so a sender that reported the first zone
            // instead of the paid one would fail the name check.
            sender->_buyZones = {bed.presenter, conveyour.presenter};
        });
        // Drops the rows queued while the run starts, so a test sees only what its own frames
        // bring.
        scene.outbox.Take();
    }
    void Frames(int count) { scene.world->RunFrames(count, kFrame); }

    AnalyticsScene scene;
    TestBuyZone conveyour, bed;
    // Belongs to the world, so it is valid only until the next Run or the end of the scene.
    EventAnalyticsBuyZoneEventSender* sender = nullptr;
};

// 150 less the price of 100 leaves 50. ElementsAre is exact in number and order, so an extra row
// for a part payment would fail the test.
TEST_F(BuyZoneSenderTest, PayingTheConveyourOffSendsItsFullPriceWithTheBalanceLeft) {
    Run(150);
    Frames(120);
    ASSERT_EQ(conveyour.presenter->CurrentCost(), 0);
    EXPECT_THAT(scene.outbox.Take(),
                ElementsAre("set current_soft=50",
                            "soft_spent {\"type\":\"Buying an object\",\"name\":\"Conveyour\",\"amount\":100}"));
}

// The record leaves 30 of 100 to pay and the balance covers just that, ending at 0. The event
// still carries the total of 100, not the 30 paid in this run.
TEST_F(BuyZoneSenderTest, AZonePaidOverTwoRunsReportsItsFullPriceOnce) {
    Engine::Preferences().SetString("Conveyour1", ZoneRecord(100, 30));
    Run(30);
    Frames(60);
    ASSERT_EQ(conveyour.presenter->CurrentCost(), 0);
    EXPECT_THAT(scene.outbox.Take(),
                ElementsAre("set current_soft=0",
                            "soft_spent {\"type\":\"Buying an object\",\"name\":\"Conveyour\",\"amount\":100}"));
}

// With nothing left to pay, the player standing in the zone for 120 frames must neither lose money
// nor cause a row.
TEST_F(BuyZoneSenderTest, AZoneRestoredAsPaidSendsNothing) {
    Engine::Preferences().SetString("Conveyour1", ZoneRecord(100, 0));
    Run(500);
    Frames(120);
    EXPECT_THAT(scene.outbox.Take(), IsEmpty());
    EXPECT_EQ(scene.holder->Value(), 500);
}

// The zone is still paid off, which the assertion on its cost confirms, so the empty outbox is due
// to the disabled sender. The balance row is absent too, not just the event.
TEST_F(BuyZoneSenderTest, ADisabledSenderReportsNothing) {
    Run(150);
    sender->SetEnabled(false);
    Frames(120);
    ASSERT_EQ(conveyour.presenter->CurrentCost(), 0);
    EXPECT_THAT(scene.outbox.Take(), IsEmpty());
}

TEST(BuyZoneSenderNames, EveryTargetIsNamedByItsEnumerator) {
    for (const auto& [type, name] : {std::pair{UnlockableObjectType::Conveyour, "Conveyour"},
                                     std::pair{UnlockableObjectType::HospitalBed, "HospitalBed"},
                                     std::pair{UnlockableObjectType::BabyBed, "BabyBed"},
                                     std::pair{UnlockableObjectType::Platform, "Platform"}}) {
        // The scene holds the memory store, so it must exist before the balance is written. A new
        // one for each target keeps a zone paid in one pass from being restored as paid in the
        // next, as they share the name Zone1.
        AnalyticsScene scene;
        scene.makeHolder = false;
        TestBuyZone zone;
        Engine::Preferences().SetString("MoneyBalance", "{\"_value\":10}");
        scene.Start(kDay, [&](Engine::World& w, AnalyticsScene& s) {
            auto& target = EconomyTesting::MakeReference(w);
            target._type = type;
            zone = EconomyTesting::MakeBuyZone(w, "Zone1", 1, Engine::Vec3{0.0f}, &target);
            s.holder = EconomyTesting::MakePlayer(w, Engine::Vec3{0.0f}).holder;
            s.analytics->_moneyHolder = s.holder;
            auto& sender = w.CreateObject("BuyZoneEvents").AddComponent<EventAnalyticsBuyZoneEventSender>();
            sender._eventAnalytics = s.analytics;
            sender._buyZones = {zone.presenter};
        });
        scene.outbox.Take();
        // The price of 1 is paid within these few frames, and 10 less 1 gives the 9 in the balance
        // row.
        scene.world->RunFrames(5, kFrame);
        EXPECT_THAT(scene.outbox.Take(),
                    ElementsAre("set current_soft=9", std::string("soft_spent {\"type\":\"Buying an object\",\"name\":\"") +
                                                          name + "\",\"amount\":1}"));
    }
}

}  // namespace
}  // namespace AnalyticsTesting
