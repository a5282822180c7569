// Buy zones paid by a player walked with a scripted stick: the payment schedule, saving, unlocking and
// restoring.
#include "economy/BuyZonePresenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/EconomyTestScene.h"
#include "economy/RecordingStore.h"
#include "economy/MapZoneCamera.h"
#include "economy/UnlockableMapZone.h"
#include "engine/camera/VirtualCamera.h"
#include "base/PreferenceStore.h"
#include "MemoryPreferencesScope.h"

namespace EconomyTesting {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// These two build the stored text character for character. Tests compare it as a string, so the
// key order and the absence of spaces matter.
std::string BalanceRecord(int value) { return "{\"_value\":" + std::to_string(value) + "}"; }
std::string ZoneRecord(int total, int current) {
    return "{\"_dynamicCost\":{\"_totalCost\":" + std::to_string(total) + ",\"_currentCost\":" +
           std::to_string(current) + "}}";
}

// Payments as runs: {count, amount}.
using Runs = std::vector<std::pair<int, int>>;
// Joins equal neighbours only: 1, 1, 2, 1 becomes {2, 1}, {1, 2}, {1, 1}. An amount that returns
// later starts a new run, so the order of the payments is kept.
Runs ToRuns(const std::vector<int>& payments) {
    Runs runs;
    for (int amount : payments) {
        if (!runs.empty() && runs.back().second == amount)
            ++runs.back().first;
        else
            runs.push_back({1, amount});
    }
    return runs;
}

// Logs what a component's object goes through.
class ActivityProbe final : public Engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;

protected:
    void OnDisable() override {
        if (log) log->push_back(name + " hidden");
    }
};

// A world with one zone and one player, watched in two ways: `log` takes the store's writes and
// whatever a test adds, while `payments` is worked out from the changes of the balance.
class BuyZonePresenterTest : public testing::Test {
protected:
    // The body runs after the members are built, so restoreStore has already noted the earlier
    // store when the recording one is put in.
    BuyZonePresenterTest() { Engine::SetPreferences(std::make_unique<RecordingStore>(log)); }
    // Ends the world before the members go. Left to their order, the subscriptions and the payment
    // list would be destroyed ahead of the world whose objects can still call them.
    ~BuyZonePresenterTest() override { world.reset(); }

    // A world with the player standing at `at` and one zone around the origin paying into a bed reference.
    void Build(int balance, int cost, const Vec3& at = Vec3{0.0f}, bool alwaysUnlocked = false) {
        // A negative balance writes no record at all, whereas 0 stores a balance of zero.
        if (balance >= 0) Engine::Preferences().SetString("MoneyBalance", BalanceRecord(balance));
        world->LoadScene([&](World& w) {
            reference = &MakeReference(w);
            zone = MakeBuyZone(w, "Bed1", cost, Vec3{0.0f}, reference);
            zone.presenter->_alwaysUnlocked = alwaysUnlocked;
            player = MakePlayer(w, at);
        });
        // A payment is the fall of the balance since the last change: 1000 to 999 records 1. A
        // rise would be recorded as a negative amount.
        subscriptions += player.holder->BalanceChanged.Subscribe([this](int balance) {
            payments.push_back(lastBalance - balance);
            lastBalance = balance;
        });
        // Read after the load, so that the first payment is measured from the balance the player
        // really started with.
        lastBalance = player.holder->Value();
        // Seeding the balance and loading the scene may write to the store; tests that compare the
        // log look only at what follows.
        log.clear();
    }

    void Frames(int count) { world->RunFrames(count, kFrame); }
    // Walks with the stick deflected along `direction` until the zone no longer lists the player.
    void WalkOut(const Vec3& direction = Vec3{1.0f, 0.0f, 0.0f}) {
        player.stick->direction = direction;
        // The limit of 100 frames makes a zone that holds on to the player fail the check below
        // instead of hanging the test. That ASSERT returns from WalkOut only; the calling test
        // goes on.
        for (int i = 0; i < 100 && !zone.trigger->EnteredObjects().empty(); ++i) Frames(1);
        ASSERT_TRUE(zone.trigger->EnteredObjects().empty());
        player.stick->direction = Vec3{0.0f};
        Frames(1);
    }
    std::string Stored(const std::string& key) const { return Engine::Preferences().GetString(key); }

    std::vector<std::string> log;
    Cradlewick::Model::Testing::MemoryPreferencesScope restoreStore;  // puts the previous store back
    std::unique_ptr<World> world = std::make_unique<World>();
    UnlockableReference<>* reference = nullptr;
    TestBuyZone zone;
    TestPlayer player;
    std::vector<int> payments;
    int lastBalance = 0;
    Engine::Subscriptions subscriptions;
};

// One price and balance with the outcome expected after the entry frame and 200 more. The payments
// are given as runs.
struct Schedule {
    const char* name;
    int cost;
    int balance;
    Runs payments;
    int balanceAfter;
    int costAfter;
};
void PrintTo(const Schedule& s, std::ostream* out) { *out << s.name; }

class PaymentScheduleTest : public BuyZonePresenterTest, public testing::WithParamInterface<Schedule> {};

// Counting paying frames from 0, frame n pays 1 + n / 25, cut down to what the zone still costs
// and to what the player still has.
TEST_P(PaymentScheduleTest, PaysOneMoreEveryTwentyFiveFramesCappedByCostAndBalance) {
    const Schedule& s = GetParam();
    Build(s.balance, s.cost);
    Frames(1);
    EXPECT_TRUE(payments.empty()) << "nothing is paid in the frame of the entry";
    // The longest schedule takes 100 paying frames, so the rest of the 200 also show that nothing
    // is paid once the cost or the money has run out.
    Frames(200);
    EXPECT_EQ(ToRuns(payments), s.payments);
    EXPECT_EQ(player.holder->Value(), s.balanceAfter);
    EXPECT_EQ(zone.presenter->CurrentCost(), s.costAfter);
    EXPECT_EQ(zone.label->Content(), std::to_string(s.costAfter));
    // The label goes away only when the price is fully paid. A player who runs out of money leaves
    // it showing the remainder.
    EXPECT_EQ(zone.view->GetGameObject().ActiveSelf(), s.costAfter > 0);
}

// Cost100: 25 × 1 + 25 × 2 + 8 × 3 = 99, so the next step of 3 is cut to the 1 still owed.
// BalanceRunsOutOnABigStep: 25 × 1 + 17 × 2 = 59 of 60, so a step of 2 is cut to the last 1, and
// 100 - 60 = 40 stays owed.
INSTANTIATE_TEST_SUITE_P(
    Zones, PaymentScheduleTest,
    testing::Values(Schedule{"Cost100", 100, 1000, {{25, 1}, {25, 2}, {8, 3}, {1, 1}}, 900, 0},
                    Schedule{"Cost250", 250, 10000, {{25, 1}, {25, 2}, {25, 3}, {25, 4}}, 9750, 0},
                    Schedule{"Cost30Balance10", 30, 10, {{10, 1}}, 0, 20},
                    Schedule{"Cost1", 1, 5, {{1, 1}}, 4, 0},
                    Schedule{"BalanceRunsOutOnABigStep", 100, 60, {{25, 1}, {17, 2}, {1, 1}}, 0, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuyZonePresenterTest, TheZoneOf250IsUnlockedOnTheHundredthPayingFrame) {
    Build(10000, 250);
    int unlockedAt = 0;
    // Takes the number of payments recorded when Unlocked is raised. It is 100 only if the last
    // payment's balance change is announced before the unlock; 25 + 50 + 75 + 100 = 250 makes that
    // payment an exact fit.
    subscriptions += zone.presenter->Unlocked.Subscribe([&](BuyZonePresenter*) { unlockedAt = int(payments.size()); });
    Frames(150);
    EXPECT_EQ(unlockedAt, 100);
}

TEST_F(BuyZonePresenterTest, EachPaymentSavesTheZoneWithTheBalanceAndLeavingSavesItAgain) {
    Build(10, 30);
    Frames(4);  // the entry, then three payments
    EXPECT_EQ(Stored("MoneyBalance"), BalanceRecord(7));
    EXPECT_EQ(Stored("Bed1"), ZoneRecord(30, 27));
    // The balance and the zone go into the same frame's batch, one after the other.
    EXPECT_THAT(log, testing::Contains("set Bed1 " + ZoneRecord(30, 27)));

    // Seven more payments of 1 use up the balance, which leaves 30 - 10 = 20 owed. The remaining
    // frames pay nothing.
    Frames(30);  // the balance runs out; the routine keeps counting
    EXPECT_EQ(player.holder->Value(), 0);
    log.clear();
    WalkOut();
    // The exact match also shows that leaving writes the zone once and does not write the balance
    // again.
    EXPECT_THAT(log, ElementsAre("set Bed1 " + ZoneRecord(30, 20)));
    EXPECT_EQ(zone.label->Content(), "20");
}

TEST_F(BuyZonePresenterTest, WalkingSixtyFramesInTheZoneThenStoppingPaysThreeFirst) {
    Build(1000, 100);
    // Back and forth at a tenth of the stick, well inside the zone.
    for (int frame = 0; frame < 60; ++frame) {
        // The direction turns every 10 frames, so the steps cancel out and the player stays inside
        // the volume.
        player.stick->direction = Vec3{(frame / 10) % 2 == 0 ? 0.1f : -0.1f, 0.0f, 0.0f};
        Frames(1);
    }
    EXPECT_TRUE(payments.empty()) << "no payment while walking";
    ASSERT_FALSE(zone.trigger->EnteredObjects().empty());
    player.stick->direction = Vec3{0.0f};
    Frames(1);
    // The count runs on while the player walks, only the paying waits. By the first frame at rest
    // it is past 50 and short of 75, hence 3 and not 1.
    EXPECT_THAT(payments, ElementsAre(3));
}

TEST_F(BuyZonePresenterTest, LeavingAndComingBackStartsTheCountAfresh) {
    Build(1000, 500);
    // The first of the 31 frames is the entry, which leaves 30 that pay.
    Frames(31);  // 25 × 1, then 5 × 2
    EXPECT_EQ(ToRuns(payments), (Runs{{25, 1}, {5, 2}}));
    WalkOut();
    // Forgets the first visit, so that front() below is the first payment after the return.
    payments.clear();
    player.stick->direction = Vec3{-1.0f, 0.0f, 0.0f};
    for (int i = 0; i < 100 && zone.trigger->EnteredObjects().empty(); ++i) Frames(1);
    player.stick->direction = Vec3{0.0f};
    Frames(10);
    ASSERT_FALSE(payments.empty());
    // A count carried over from the first visit would give at least 2 here. The cap plays no part,
    // with hundreds still owed and in hand.
    EXPECT_EQ(payments.front(), 1);
}

TEST_F(BuyZonePresenterTest, TheCompletingFrameRunsItsEffectsInOrder) {
    Build(1000, 100);
    // Sits on the object that the zone hides when it is paid off, so its OnDisable puts the moment
    // of hiding into the log.
    ActivityProbe& labelProbe = zone.view->GetGameObject().AddComponent<ActivityProbe>();
    labelProbe.log = &log;
    labelProbe.name = "label";
    subscriptions += player.holder->BalanceChanged.Subscribe([&](int b) { log.push_back("BalanceChanged " + std::to_string(b)); });
    // The presenter subscribed first: it stops its routine and saves before this listener hears the exit.
    subscriptions += zone.trigger->Exit.Subscribe([&](MoneyHolder*) {
        log.push_back(std::string("volume Exit, collider ") +
                      (zone.object->GetComponent<Engine::BoxCollider>()->IsEnabled() ? "on" : "off"));
    });
    subscriptions += reference->Unlocked.Subscribe([&](Engine::Component* copy) {
        log.push_back("reference Unlocked " + copy->GetGameObject().Name() + ", effects " +
                      std::to_string(CountObjects(*world, "UnlockEffect")));
    });
    subscriptions += zone.presenter->Unlocked.Subscribe([&](BuyZonePresenter* z) {
        log.push_back("zone Unlocked " + z->GUID());
    });
    // One entry frame and 58 payments: 25 + 50 + 8 × 3 = 99. The next frame pays the last 1 and is
    // the one under test.
    Frames(59);
    EXPECT_EQ(player.holder->Value(), 901);
    log.clear();

    Frames(1);
    // The order is the point: the new balance and the zone's zero remainder are both handed to the
    // store before the volume closes, the label hides or an unlock listener runs. Code that reacts
    // to an unlock thus finds the purchase already recorded.
    EXPECT_THAT(log, ElementsAre("BalanceChanged 900", "set MoneyBalance " + BalanceRecord(900), "set Bed1 " + ZoneRecord(100, 0),
                                 "volume Exit, collider off", "label hidden", "reference Unlocked Bed, effects 1",
                                 "zone Unlocked Bed1",
                                 // the payment's own save, same value, same frame
                                 "set Bed1 " + ZoneRecord(100, 0)));

    // The copy stands under the zone at the template's placement and grows from 0 to 1 in a second.
    Engine::GameObject* bed = world->Find("Bed");
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->GetTransform().Parent(), &zone.object->GetTransform());
    EXPECT_LT(bed->GetTransform().LocalScale().x, 0.1f) << "starts growing from 0 in this frame's tween slot";
    log.clear();
    Frames(60);
    EXPECT_EQ(bed->GetTransform().LocalScale(), Vec3{1.0f});
    EXPECT_TRUE(log.empty()) << "the routine is never resumed and nothing is paid or saved any more";
    EXPECT_EQ(player.holder->Value(), 900);
}

TEST_F(BuyZonePresenterTest, APaidZoneIsRestoredOnRestartWithoutEffectCameraOrZoneUnlocked) {
    Build(1000, 100);
    Frames(70);
    ASSERT_EQ(zone.presenter->CurrentCost(), 0);
    // From here until the loader below sets them again, `reference`, `zone` and `player` still
    // point into the old world and must not be used.
    world = std::make_unique<World>();  // the game ends; the store stays

    // Restart, with a second zone already paid in an earlier run that reveals a floor area.
    Engine::Preferences().SetString("Area1", ZoneRecord(40, 0));
    std::vector<std::string> events;
    Engine::VirtualCamera* areaCamera = nullptr;
    Engine::GameObject* area = nullptr;
    // Build is not used here because it returns only after the load, too late to hear what is
    // raised during it. No balance is seeded either, so the player comes back with the one the
    // first run saved.
    world->LoadScene([&](World& w) {
        reference = &MakeReference(w);
        zone = MakeBuyZone(w, "Bed1", 100, Vec3{0.0f}, reference);
        GameObject& mapZone = w.CreateObject("AreaTarget");
        areaCamera = &w.CreateObject("AreaCamera").AddComponent<Engine::VirtualCamera>();
        // Starts at 0, so finding 0 later means that the restored area did not raise its camera.
        areaCamera->_priority = 0;
        mapZone.AddComponent<MapZoneCamera>()._camera = areaCamera;
        auto& map = mapZone.AddComponent<UnlockableMapZone>();
        map._type = UnlockableObjectType::Platform;
        area = &w.CreateObject("Area");
        area->SetActive(false);
        map._mapRoot = area;
        TestBuyZone areaZone = MakeBuyZone(w, "Area1", 40, Vec3{10.0f, 0.0f, 0.0f}, &map);
        // Listeners subscribe on enabling, before any zone's start.
        subscriptions += reference->Unlocked.Subscribe([&](Engine::Component* c) {
            events.push_back("reference Unlocked " + c->GetGameObject().Name());
        });
        subscriptions += zone.presenter->Unlocked.Subscribe([&](BuyZonePresenter*) { events.push_back("zone Unlocked"); });
        subscriptions += areaZone.presenter->Unlocked.Subscribe([&](BuyZonePresenter*) { events.push_back("area Unlocked"); });
        player = MakePlayer(w, Vec3{0.0f});
    });
    // The reference reports its copy again, as the scene needs it back, while neither zone
    // announces a purchase.
    EXPECT_THAT(events, ElementsAre("reference Unlocked Bed"));
    EXPECT_EQ(CountObjects(*world, "UnlockEffect"), 0);
    EXPECT_FALSE(zone.view->GetGameObject().ActiveSelf());
    EXPECT_TRUE(area->ActiveSelf());
    // The area is switched on during the load but still has no size; it grows in the frames that
    // follow.
    EXPECT_EQ(area->GetTransform().LocalScale(), Vec3{0.0f});
    EXPECT_EQ(areaCamera->Priority(), 0);

    Frames(60);
    EXPECT_EQ(player.holder->Value(), 900) << "the player stands in the restored zone and pays nothing";
    EXPECT_EQ(world->Find("Bed")->GetTransform().LocalScale(), Vec3{1.0f}) << "grows into view as after a purchase";
    EXPECT_EQ(area->GetTransform().LocalScale(), Vec3{1.0f});
    EXPECT_EQ(areaCamera->Priority(), 0);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(BuyZonePresenterTest, AnAlwaysUnlockedZoneUnlocksOnLoadAndWritesNothing) {
    Engine::Preferences().SetString("Bed1", ZoneRecord(100, 60));  // not even read
    Build(1000, 100, Vec3{0.0f}, /*alwaysUnlocked=*/true);
    EXPECT_EQ(zone.presenter->CurrentCost(), 0);
    EXPECT_EQ(CountObjects(*world, "Bed"), 1);
    EXPECT_EQ(CountObjects(*world, "UnlockEffect"), 0);
    Frames(60);
    // Ends the world before the log is checked, so that a write made while it shuts down would be
    // caught too.
    world.reset();
    for (const std::string& entry : log) EXPECT_THAT(entry, testing::Not(HasSubstr("Bed1"))) << entry;
    // The remainder of 60 stays in the store although the zone itself reports 0.
    EXPECT_EQ(Stored("Bed1"), ZoneRecord(100, 60));
}

TEST_F(BuyZonePresenterTest, ASavedRecordWinsOverTheScenesPriceButTotalCostStaysTheScenes) {
    Engine::Preferences().SetString("Bed1", ZoneRecord(300, 120));
    // The player stands 10 units away, outside the zone, so no payment disturbs the cost being
    // checked.
    Build(1000, 100, Vec3{10.0f, 0.0f, 0.0f});
    EXPECT_EQ(zone.presenter->TotalCost(), 100);
    // 120 is above the scene's price of 100, yet it is accepted because it lies within the total
    // of 300 in its own record.
    EXPECT_EQ(zone.presenter->CurrentCost(), 120);
    EXPECT_EQ(zone.label->Content(), "120");
}

// The game writes a remainder from 0 to the total only (a payment never exceeds what is left). Any other
// record is damaged: the zone stays locked at the scene's price (a remainder below 0 would unlock it for
// free, one above the total make it dearer than it is), and the record stays as stored through a visit
// that pays nothing, until the player's first payment replaces it.
class DamagedZoneRecordTest : public BuyZonePresenterTest, public testing::WithParamInterface<std::string> {};

TEST_P(DamagedZoneRecordTest, PlaysAtTheScenesPriceAndStaysUntilAPayment) {
    const std::string& record = GetParam();
    Engine::Preferences().SetString("Bed1", record);
    // Started before Build because the complaint about the record is printed while the scene
    // loads.
    testing::internal::CaptureStderr();
    Build(0, 100);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, testing::StartsWith("saved \"Bed1\" is damaged: "));
    EXPECT_EQ(zone.presenter->CurrentCost(), 100);
    EXPECT_EQ(zone.label->Content(), "100");
    EXPECT_EQ(CountObjects(*world, "Bed"), 0) << "not unlocked for free";

    Frames(5);
    WalkOut();  // without money: nothing paid, nothing written
    for (const std::string& entry : log) EXPECT_THAT(entry, testing::Not(HasSubstr("Bed1"))) << entry;
    EXPECT_EQ(Stored("Bed1"), record);

    // Until now the player had nothing to pay with. With money in hand, walking back against the
    // direction of WalkOut leads into the zone again.
    player.holder->AddMoney(10);
    player.stick->direction = Vec3{-1.0f, 0.0f, 0.0f};
    for (int i = 0; i < 100 && zone.trigger->EnteredObjects().empty(); ++i) Frames(1);
    player.stick->direction = Vec3{0.0f};
    Frames(4);
    ASSERT_FALSE(payments.empty());
    // The first payment replaces the damaged record as a whole, total included, so the stored text
    // has to agree with what the zone now shows.
    EXPECT_EQ(Stored("Bed1"), ZoneRecord(100, zone.presenter->CurrentCost()));
    EXPECT_LT(zone.presenter->CurrentCost(), 100);
}

// In turn: a remainder below 0, one above its total, a total of 0, and a text that is not JSON.
INSTANTIATE_TEST_SUITE_P(Records, DamagedZoneRecordTest,
                         testing::Values(ZoneRecord(100, -7), ZoneRecord(100, 101), ZoneRecord(0, 0), "paid"));

TEST_F(BuyZonePresenterTest, ZeroCostIsRefusedAtCreation) {
    GameObject& root = world->CreateObject("Scene");
    // As the root is inactive, the zone is not created in full until SetActive(true), which puts
    // the error inside the try block.
    root.SetActive(false);
    {
        World::BuildScope scope(*world);
        reference = &MakeReference(*world);
        zone = MakeBuyZone(*world, "Bed1", 0, Vec3{0.0f}, reference);
        zone.object->GetTransform().SetParent(&root.GetTransform());
    }
    try {
        root.SetActive(true);
        ADD_FAILURE() << "expected ArgumentOutOfRangeError";
    } catch (const Cradlewick::Model::ArgumentOutOfRangeError& error) {
        // The parameter's name is checked so that an out-of-range error about some other value
        // does not pass for this one.
        EXPECT_EQ(error.ParamName(), "totalCost");
    }
}

}  // namespace
}  // namespace EconomyTesting
