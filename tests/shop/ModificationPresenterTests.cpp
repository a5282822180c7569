// Buying upgrade levels: labels and buttons against the balance, the order of a purchase, saving,
// listeners, the last level.
#include "shop/ModificationPresenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "economy/EconomyTestScene.h"
#include "base/PreferenceStore.h"
#include "base/Errors.h"
#include "MemoryPreferencesScope.h"
#include "model/ModificationType.h"
#include "ShopTestScene.h"

namespace ShopTesting {
namespace {

using Cradlewick::Model::ModificationType;
using EconomyTesting::kFrame;
using testing::ElementsAre;

// A listener that is a scene component, like the beds, mothers and the player.
class RecordingListener final : public Engine::Component, public Cradlewick::Model::IModificationListener<float> {
public:
    std::vector<float> values;
    void OnModificationUpdate(float value) override { values.push_back(value); }
};

class PlainListener final : public Cradlewick::Model::IModificationListener<float> {
public:
    std::vector<float> values;
    void OnModificationUpdate(float value) override { values.push_back(value); }
};

// One announcement of `Upgrading`, kept whole so that a test can compare type and price together.
// The defaulted equality is what `ElementsAre` uses to match the recorded list.
struct Purchase {
    ModificationType type;
    int price;
    bool operator==(const Purchase&) const = default;
};
// GoogleTest finds this overload through the namespace of `Purchase`, so it has to stay beside the
// type. Without it a failed match would print the bytes of the struct.
void PrintTo(const Purchase& p, std::ostream* out) { *out << "{" << static_cast<int>(p.type) << ", " << p.price << "}"; }

class ModificationPresenterTest : public testing::Test {
protected:
    // The player (money holder, movement, collector) and the shop with its panel shown, as the scene
    // starts with `balance` dollars saved.
    void Build(int balance) {
        // The balance goes into the store before the scene loads, because the holder takes it up
        // as the scene starts. A balance of 0 writes no key, so the holder then starts from an
        // empty store.
        if (balance > 0) Engine::Preferences().SetString("MoneyBalance", "{\"_value\":" + std::to_string(balance) + "}");
        // The order inside the scene matters: the presenters are handed the holder and movement of
        // the player and the views of the panel, so both must exist first.
        world.LoadScene([this](World& w) {
            player = EconomyTesting::MakePlayer(w, Engine::Vec3{0.0f, 0.0f, 0.0f});
            panel = MakePanel(w, true);
            presenters = MakePresenters(w, panel, *player.holder, *player.movement);
        });
        // Subscribed once the scene is loaded, so the list holds just what the test buys. The
        // handler also takes a snapshot of the state around the purchase, which shows the order of
        // the steps and not only their result. A second purchase overwrites the snapshot but adds
        // to the list.
        subscriptions += presenters.playerSpeed->Upgrading.Subscribe([this](ModificationType type, int price) {
            purchases.push_back({type, price});
            // What the rest of the game sees at the moment of the announcement.
            balanceAtUpgrading = player.holder->Value();
            birthButtonAtUpgrading = panel.birthSpeed.button->IsInteractable();
            motherButtonAtUpgrading = panel.motherSpeed.button->IsInteractable();
            levelSavedAtUpgrading = Engine::Preferences().HasKey("PlayerSpeedRateGUID");
            rateAtUpgrading = player.movement->SpeedRate();
        });
    }
    bool BuyPlayerSpeed() { return ClickByName(world, ShopButtonNames::kPlayerSpeed); }
    int Balance() const { return player.holder->Value(); }

    // Declared before `world`, so the store is in place when the scene is built and is destroyed
    // only after the world has gone.
    Cradlewick::Model::Testing::MemoryPreferencesScope store;
    World world;
    EconomyTesting::TestPlayer player;
    ShopPanel panel;
    Presenters presenters;
    std::vector<Purchase> purchases;
    // These snapshots start at values the first test does not expect (-1, true, true, true, 0). If
    // the handler never ran, its checks would fail instead of passing by accident.
    int balanceAtUpgrading = -1;
    bool birthButtonAtUpgrading = true;
    bool motherButtonAtUpgrading = true;
    bool levelSavedAtUpgrading = true;
    float rateAtUpgrading = 0.0f;
    // Declared last and therefore destroyed first, while the world and the members the handler
    // writes to still exist.
    Engine::Subscriptions subscriptions;
};

TEST_F(ModificationPresenterTest, BuyingPlayerSpeedChargesAnnouncesSavesRedrawsAndSpeedsThePlayerUp) {
    // 250 pays for one first level at 200 and leaves 50, which is too little for the first level
    // of either other track. One purchase therefore has to switch all three buttons off.
    Build(250);
    ASSERT_EQ(panel.playerSpeed.price->Content(), "200");
    ASSERT_TRUE(panel.playerSpeed.button->IsInteractable());
    ASSERT_TRUE(panel.birthSpeed.button->IsInteractable());
    ASSERT_FLOAT_EQ(player.movement->SpeedRate(), 1.0f);

    ASSERT_TRUE(BuyPlayerSpeed());

    EXPECT_EQ(Balance(), 50);
    EXPECT_EQ(Engine::Preferences().GetString("MoneyBalance"), "{\"_value\":50}");
    EXPECT_THAT(purchases, ElementsAre(Purchase{ModificationType::PlayerSpeed, 200}));
    // The fallback of -1 tells a missing key from a saved level 0, so this passes only if the
    // level was really written.
    EXPECT_EQ(Engine::Preferences().GetInt("PlayerSpeedRateGUID", -1), 1);
    EXPECT_EQ(presenters.playerSpeed->Modification()->CurrentModificationValue(), 1.1f);
    EXPECT_EQ(panel.playerSpeed.price->Content(), "300");
    EXPECT_FALSE(panel.playerSpeed.button->IsInteractable());
    // An exact comparison, unlike the one before the purchase: the rate that reaches the player
    // must be the very float the track reports.
    EXPECT_EQ(player.movement->SpeedRate(), 1.1f);

    // The charge comes first: the other tracks are redrawn against 50 before the announcement; the
    // level is saved and sent after it.
    EXPECT_EQ(balanceAtUpgrading, 50);
    EXPECT_FALSE(birthButtonAtUpgrading);
    EXPECT_FALSE(motherButtonAtUpgrading);
    EXPECT_FALSE(levelSavedAtUpgrading);
    EXPECT_FLOAT_EQ(rateAtUpgrading, 1.0f);
    EXPECT_EQ(panel.birthSpeed.price->Content(), "200") << "the label shows the price also when it is not affordable";
    // Redrawing the birth track after the charge must not save it: a level key appears for the
    // track that was bought and for no other.
    EXPECT_FALSE(Engine::Preferences().HasKey("BirthSpeedRateGUID"));
}

TEST_F(ModificationPresenterTest, ACollectedNoteSwitchesTheButtonOnWithoutAnythingElse) {
    MoneyZone* zone = nullptr;
    {
        // The zone stands at the origin, where `Build` puts the player, so the note is collected
        // without anyone having to walk.
        World::BuildScope scope(world);
        zone = &EconomyTesting::MakeMoneyZone(world, "MoneyZone", Engine::Vec3{0.0f, 0.0f, 0.0f});
    }
    // The note lifts the balance from 150 to exactly 200, the price of the first level. The test
    // thus also fixes the boundary: a balance equal to the price is enough.
    zone->Add(&EconomyTesting::MakeNote(world, "note", 50));
    Build(150);
    EXPECT_EQ(panel.playerSpeed.price->Content(), "200");
    EXPECT_FALSE(panel.playerSpeed.button->IsInteractable());
    EXPECT_FALSE(BuyPlayerSpeed()) << "a button that is off takes no click";

    world.RunFrames(30, kFrame);  // the note is taken and flies to the player
    ASSERT_EQ(Balance(), 200);
    EXPECT_TRUE(panel.playerSpeed.button->IsInteractable());
    EXPECT_EQ(panel.playerSpeed.price->Content(), "200");
    EXPECT_TRUE(panel.birthSpeed.button->IsInteractable());
    EXPECT_TRUE(purchases.empty());
}

TEST_F(ModificationPresenterTest, AfterTheLastLevelTheLabelReadsMaxAndTheButtonStaysOffWhateverTheBalance) {
    Build(2000);
    // Each price is read from the label before the click that pays it, so every pass also checks
    // the redraw after the previous purchase. The three add up to 900, which leaves 1100 of the
    // 2000.
    for (int price : {200, 300, 400}) {
        EXPECT_EQ(panel.playerSpeed.price->Content(), std::to_string(price));
        ASSERT_TRUE(BuyPlayerSpeed());
    }
    EXPECT_THAT(purchases, ElementsAre(Purchase{ModificationType::PlayerSpeed, 200}, Purchase{ModificationType::PlayerSpeed, 300},
                                       Purchase{ModificationType::PlayerSpeed, 400}));
    EXPECT_EQ(Balance(), 1100);
    EXPECT_EQ(panel.playerSpeed.price->Content(), "Max");
    EXPECT_FALSE(panel.playerSpeed.button->IsInteractable());
    EXPECT_EQ(player.movement->SpeedRate(), 1.3f);
    EXPECT_EQ(Engine::Preferences().GetInt("PlayerSpeedRateGUID", -1), 3);

    // With 6100 in hand money cannot be what keeps the button off; only the finished track can.
    // The added money also triggers a redraw, which must not bring a price back.
    player.holder->AddMoney(5000);
    EXPECT_EQ(panel.playerSpeed.price->Content(), "Max");
    EXPECT_FALSE(panel.playerSpeed.button->IsInteractable());
    EXPECT_FALSE(BuyPlayerSpeed());
    // A request that gets past the button anyway is a broken contract.
    EXPECT_THROW(panel.playerSpeed.view->TryBuy.Raise(), Cradlewick::Model::InvalidOperationError);
    EXPECT_EQ(Balance(), 6100);
    EXPECT_EQ(purchases.size(), 3u);
}

TEST_F(ModificationPresenterTest, TheBirthTrackEndsAfterTwoLevels) {
    Build(1000);
    // The two prices add up to 500, half of the balance, so the track ends because its levels run
    // out and not the money.
    for (const char* label : {"200", "300"}) {
        EXPECT_EQ(panel.birthSpeed.price->Content(), label);
        ASSERT_TRUE(ClickByName(world, ShopButtonNames::kBirthSpeed));
    }
    EXPECT_EQ(panel.birthSpeed.price->Content(), "Max");
    // This track reaches 1.3 at level 2, while the player's track needs level 3 for it, so the
    // rates per level cannot be shared between them.
    EXPECT_EQ(presenters.birthSpeed->Modification()->CurrentModificationValue(), 1.3f);
    EXPECT_EQ(Engine::Preferences().GetInt("BirthSpeedRateGUID", -1), 2);
    EXPECT_EQ(Balance(), 500);
    EXPECT_EQ(panel.playerSpeed.price->Content(), "200") << "the tracks are independent";
}

TEST_F(ModificationPresenterTest, ARequestWithTooLittleMoneyChangesNothing) {
    Build(150);
    // At 150 the button is off, so the request is raised on the view directly to reach the
    // presenter's own check of the balance. Unlike a request past the last level, this one is
    // turned down without a throw.
    panel.playerSpeed.view->TryBuy.Raise();
    EXPECT_EQ(Balance(), 150);
    EXPECT_TRUE(purchases.empty());
    EXPECT_FALSE(Engine::Preferences().HasKey("PlayerSpeedRateGUID"));
    EXPECT_EQ(Engine::Preferences().GetString("MoneyBalance"), "{\"_value\":150}");
    EXPECT_EQ(player.movement->SpeedRate(), 1.0f);
}

// One start of the scene: what the store holds beforehand, and the label and rate expected from
// it. `name` becomes the suffix of the test's name.
struct SavedLevel {
    const char* name;
    int stored;  // -1: no key
    const char* label;
    float rate;
};
void PrintTo(const SavedLevel& s, std::ostream* out) { *out << s.name; }

class SavedPlayerSpeedLevel : public ModificationPresenterTest, public testing::WithParamInterface<SavedLevel> {};

TEST_P(SavedPlayerSpeedLevel, TheSceneStartsAtTheSavedLevelAndThePlayerWalksAtItsRate) {
    const SavedLevel& s = GetParam();
    // Written before `Build`, since the level is loaded as the scene starts. For -1 nothing is
    // written, which covers the first launch, where the key does not exist.
    if (s.stored >= 0) Engine::Preferences().SetInt("PlayerSpeedRateGUID", s.stored);
    Build(250);
    EXPECT_EQ(panel.playerSpeed.price->Content(), s.label);
    EXPECT_EQ(player.movement->SpeedRate(), s.rate);
}

// The generator turns `name` into part of the test name, so each must be unique and made of
// letters, digits or underscores. The cases cover no saved level, one inside the track and the
// last one, where the label has no price to show.
INSTANTIATE_TEST_SUITE_P(Levels, SavedPlayerSpeedLevel,
                         testing::Values(SavedLevel{"NoKey", -1, "200", 1.0f}, SavedLevel{"First", 1, "300", 1.1f},
                                         SavedLevel{"Last", 3, "Max", 1.3f}),
                         [](const testing::TestParamInfo<SavedLevel>& info) { return info.param.name; });

TEST_F(ModificationPresenterTest, ListenersGetTheValueOnRegistrationAndEveryPurchaseUntilRemovedOrGone) {
    Build(2000);
    RecordingListener& early = world.CreateObject("early").AddComponent<RecordingListener>();
    RecordingListener& gone = world.CreateObject("gone").AddComponent<RecordingListener>();
    // Registration itself delivers the current value, which is why `early` already holds 1.0
    // before anything is bought.
    presenters.motherSpeed->AddListener(&early);
    presenters.motherSpeed->AddListener(&gone);
    EXPECT_THAT(early.values, ElementsAre(1.0f));

    for (int i = 0; i < 2; ++i) ASSERT_TRUE(ClickByName(world, ShopButtonNames::kMotherSpeed));
    EXPECT_THAT(early.values, ElementsAre(1.0f, 1.1f, 1.2f));

    // One that comes after two purchases starts at 1.2; one removed keeps what it had.
    RecordingListener& late = world.CreateObject("late").AddComponent<RecordingListener>();
    presenters.motherSpeed->AddListener(&late);
    EXPECT_THAT(late.values, ElementsAre(1.2f));
    presenters.motherSpeed->RemoveListener(&early);
    // One whose object is destroyed is skipped, not called.
    world.Destroy(gone.GetGameObject());
    // A frame is run so that the destruction has gone through before the next purchase. From here
    // on the reference `gone` must not be used.
    world.Frame(kFrame);

    ASSERT_TRUE(ClickByName(world, ShopButtonNames::kMotherSpeed));
    EXPECT_THAT(late.values, ElementsAre(1.2f, 1.3f));
    EXPECT_THAT(early.values, ElementsAre(1.0f, 1.1f, 1.2f));
    // Of the three registered, `early` was removed and `gone` was destroyed, so only `late` is
    // still counted.
    EXPECT_EQ(presenters.motherSpeed->ListenerCount(), 1);
    EXPECT_THROW(presenters.motherSpeed->AddListener(nullptr), Cradlewick::Model::InvalidOperationError);
    // A listener that is no scene object has no life to be held by.
    PlainListener plain;
    EXPECT_THROW(presenters.motherSpeed->AddListener(&plain), Cradlewick::Model::InvalidOperationError);
    // The refusal comes before the value is delivered: a listener that was turned down has
    // received nothing.
    EXPECT_TRUE(plain.values.empty());
}

TEST_F(ModificationPresenterTest, AReEnabledPresenterReloadsItsTrackAndForgetsAllButThePlayer) {
    Build(2000);
    RecordingListener& bed = world.CreateObject("bed").AddComponent<RecordingListener>();
    presenters.playerSpeed->AddListener(&bed);
    ASSERT_TRUE(BuyPlayerSpeed());
    presenters.playerSpeed->SetEnabled(false);
    // The result of the click is ignored on purpose. What counts is that nothing is sold: one
    // purchase stays on record and the balance stays at 2000 - 200 = 1800.
    BuyPlayerSpeed();
    EXPECT_EQ(purchases.size(), 1u) << "a disabled presenter sells nothing";
    EXPECT_EQ(Balance(), 1800);

    presenters.playerSpeed->SetEnabled(true);
    EXPECT_EQ(presenters.playerSpeed->Modification()->CurrentModificationValue(), 1.1f) << "loaded from the store";
    EXPECT_EQ(presenters.playerSpeed->ListenerCount(), 1) << "only the player, registered again";
    ASSERT_TRUE(BuyPlayerSpeed());
    EXPECT_EQ(player.movement->SpeedRate(), 1.2f);
    // The bed got 1.0 on registration and 1.1 from the first purchase. The second one, at 1.2, no
    // longer reaches it, because re-enabling dropped its registration; a listener that wants to go
    // on must register again.
    EXPECT_THAT(bed.values, ElementsAre(1.0f, 1.1f));
}

}  // namespace
}  // namespace ShopTesting
