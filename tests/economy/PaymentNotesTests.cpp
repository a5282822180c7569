// Notes flying into a buy zone while it is paid: a few a second whatever the dollars, each gone when it
// lands, none once the payment is over or when nothing can be paid.
#include "economy/PaymentNotes.h"

#include <gtest/gtest.h>

#include "MemoryPreferencesScope.h"
#include "base/PreferenceStore.h"
#include "economy/BuyZonePresenter.h"
#include "economy/EconomyTestScene.h"
#include "economy/MoneyHolder.h"

namespace EconomyTesting {
namespace {

class PaymentNotesTest : public testing::Test {
protected:
    // The player standing in a zone of `cost` with `balance`; notes at 6 a second, 0.45 s in flight.
    void Build(int balance, int cost) {
        Engine::Preferences().SetString("MoneyBalance", "{\"_value\":" + std::to_string(balance) + "}");
        world.LoadScene([&](World& w) {
            zone = MakeBuyZone(w, "Bed1", cost, Vec3{0.0f}, &MakeReference(w));
            notes = &zone.object->AddComponent<PaymentNotes>();
            notes->_presenter = zone.presenter;
            notes->_note = {"FlyingNote",
                            [](GameObject& root) -> FlyingNote& { return root.AddComponent<FlyingNote>(); }};
            player = MakePlayer(w, Vec3{0.5f, 0.0f, 0.0f});
        });
    }
    // Runs `frames` frames; returns how many notes were launched in them.
    int Launches(int frames) {
        int launched = 0;
        for (int i = 0; i < frames; ++i) {
            const int before = CountObjects(world, "FlyingNote");
            world.Frame(kFrame);
            launched += std::max(0, CountObjects(world, "FlyingNote") - before);
            EXPECT_EQ(notes->InFlight(), CountObjects(world, "FlyingNote"));
        }
        return launched;
    }

    Cradlewick::Model::Testing::MemoryPreferencesScope store;
    World world;
    TestBuyZone zone;
    TestPlayer player;
    PaymentNotes* notes = nullptr;
};

TEST_F(PaymentNotesTest, NotesFlyAFewASecondWhileTheZoneIsPaidAndAreGoneOnceItIsPaid) {
    Build(1000, 250);  // 250 dollars over 100 frames (2 s) after the frame of the entry, up to 4 a frame
    const int launched = Launches(50);
    EXPECT_GT(notes->InFlight(), 0);
    EXPECT_GE(launched, 4);  // about 6 a second over 1 s
    EXPECT_LE(launched, 7);
    const int rest = Launches(51);
    EXPECT_EQ(zone.presenter->CurrentCost(), 0);
    EXPECT_LE(launched + rest, 14) << "not one a dollar";
    Launches(30);  // 0.6 s: longer than a flight
    EXPECT_EQ(notes->InFlight(), 0);
    EXPECT_EQ(CountObjects(world, "FlyingNote"), 0);
    EXPECT_EQ(Launches(60), 0) << "nothing flies into a paid zone";
}

TEST_F(PaymentNotesTest, NothingFliesWhenNothingIsPaid) {
    Build(0, 250);
    EXPECT_EQ(Launches(60), 0);
}

}  // namespace
}  // namespace EconomyTesting
