// The player collecting notes from money zones: order and rate, the flight and crediting, the effect.
#include "economy/MoneyCollector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/PreferenceStore.h"
#include "economy/EconomyTestScene.h"
#include "MemoryPreferencesScope.h"

namespace EconomyTesting {
namespace {

using testing::ElementsAre;

struct Credit {
    std::int64_t frame;
    int balance;
    bool operator==(const Credit&) const = default;
};
void PrintTo(const Credit& c, std::ostream* out) { *out << "{frame " << c.frame << ", balance " << c.balance << "}"; }

class MoneyCollectionTest : public testing::Test {
protected:
    // The player at `at`; zones and notes as the test adds them before the first frame.
    void Build(const Vec3& at) {
        player = MakePlayer(world, at);
        world.LoadScene([](World&) {});  // runs the starts
        subscriptions += player.holder->BalanceChanged.Subscribe(
            [this](int balance) { credits.push_back({world.FrameCount(), balance}); });
    }
    std::vector<Dollar*> Fill(MoneyZone& zone, const std::vector<int>& values, const std::string& prefix) {
        std::vector<Dollar*> notes;
        for (std::size_t i = 0; i < values.size(); ++i) {
            notes.push_back(&MakeNote(world, prefix + std::to_string(i), values[i]));
            zone.Add(notes.back());
        }
        return notes;
    }
    void Frames(int count) { world.RunFrames(count, kFrame); }
    static bool InZone(const Dollar& note) { return note.GetTransform().Parent() != nullptr; }

    Cradlewick::Model::Testing::MemoryPreferencesScope store;
    World world;
    TestPlayer player;
    std::vector<Credit> credits;
    Engine::Subscriptions subscriptions;
};

TEST_F(MoneyCollectionTest, NotesLeaveNewestFirstOnePerStepFlyAreCreditedAndDestroyed) {
    MoneyZone& zone = MakeMoneyZone(world, "MoneyZone", Vec3{0.0f, 0.0f, 3.0f});
    const std::vector<Dollar*> notes = Fill(zone, {1, 2, 5}, "note");  // a, b, c
    const Engine::Ref<Dollar> a(notes[0]), b(notes[1]), c(notes[2]);
    Build(Vec3{0.0f, 0.0f, 3.0f});

    Frames(1);  // the entry
    EXPECT_EQ(zone.Dollars(), 3);
    EXPECT_FALSE(player.effect->IsPlaying());
    Frames(1);  // first stay: c
    EXPECT_EQ(zone.Dollars(), 2);
    EXPECT_FALSE(InZone(*c));
    EXPECT_TRUE(InZone(*b) && InZone(*a));
    EXPECT_TRUE(player.effect->IsPlayingSelf() && player.childEffect->IsPlayingSelf()) << "children included";
    const std::int64_t cLeft = world.FrameCount();
    Frames(1);
    EXPECT_FALSE(InZone(*b));
    Frames(1);
    EXPECT_FALSE(InZone(*a));
    EXPECT_TRUE(player.effect->IsPlaying());
    Frames(1);  // the zone is empty
    EXPECT_FALSE(player.effect->IsPlaying());
    EXPECT_FALSE(player.childEffect->IsPlaying());

    // 0.05 s of flight: credited in the third frame after leaving (0.06 s), one note a frame.
    Frames(1);
    EXPECT_THAT(credits, ElementsAre(Credit{cLeft + 2, 5}, Credit{cLeft + 3, 7}, Credit{cLeft + 4, 8}));
    // Each lands where the magnet was when it left, unturned, then shrinks over 0.1 s (from the frame
    // after its arrival) and is destroyed at the end of the frame that shrinking ends in.
    ASSERT_EQ(world.FrameCount(), cLeft + 4);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetTransform().Position(), player.magnit->GetTransform().Position());
    EXPECT_EQ(c->GetTransform().LocalEulerAngles(), Vec3{0.0f});
    Frames(2);  // cLeft + 6
    ASSERT_TRUE(c);
    EXPECT_GT(c->GetTransform().LocalScale().x, 0.0f);
    Frames(1);  // cLeft + 7
    EXPECT_FALSE(c);
    EXPECT_TRUE(b);
    Frames(2);
    EXPECT_FALSE(a || b);
    EXPECT_EQ(player.holder->Value(), 8);
}

TEST_F(MoneyCollectionTest, LeavingMidFlightStopsTheEffectAtOnceAndTheNotesInFlightStillCount) {
    MoneyZone& zone = MakeMoneyZone(world, "MoneyZone", Vec3{0.0f, 0.0f, 3.0f});
    Fill(zone, std::vector<int>(10, 1), "note");
    Build(Vec3{0.0f, 0.0f, 0.0f});
    // Walk in with the stick until collection begins, then back out.
    player.stick->direction = Vec3{0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 60 && zone.Dollars() == 10; ++i) Frames(1);
    ASSERT_LT(zone.Dollars(), 10);
    player.stick->direction = Vec3{0.0f, 0.0f, -1.0f};
    for (int i = 0; i < 60 && player.effect->IsPlaying(); ++i) Frames(1);
    ASSERT_FALSE(player.effect->IsPlaying()) << "stopped by the exit";
    const int taken = 10 - zone.Dollars();
    EXPECT_GT(taken, 1);
    EXPECT_LT(player.holder->Value(), taken) << "some notes are still in flight at the exit";
    Frames(10);
    EXPECT_EQ(player.holder->Value(), taken);
    EXPECT_EQ(zone.Dollars(), 10 - taken) << "nothing more is taken outside";
}

TEST_F(MoneyCollectionTest, TwoZonesOverlappedAtOnceAreEmptiedInParallel) {
    MoneyZone& left = MakeMoneyZone(world, "Left", Vec3{-1.05f, 0.0f, 3.0f});
    MoneyZone& right = MakeMoneyZone(world, "Right", Vec3{1.05f, 0.0f, 3.0f});
    Fill(left, {1, 1, 1}, "l");
    Fill(right, {1, 1, 1, 1, 1}, "r");
    Build(Vec3{0.0f, 0.0f, 3.0f});
    Frames(1);
    for (int step = 1; step <= 3; ++step) {
        Frames(1);
        EXPECT_EQ(left.Dollars(), 3 - step);
        EXPECT_EQ(right.Dollars(), 5 - step);
    }
    Frames(10);
    EXPECT_EQ(right.Dollars(), 0);
    EXPECT_EQ(player.holder->Value(), 8);
}

TEST_F(MoneyCollectionTest, ACreditIsSavedBeforeTheCreditingCallReturns) {
    MoneyZone& zone = MakeMoneyZone(world, "MoneyZone", Vec3{0.0f, 0.0f, 3.0f});
    Fill(zone, {4, 3}, "note");
    Build(Vec3{0.0f, 0.0f, 3.0f});
    // Subscribed after the collector: runs once the collector's AddMoney has returned.
    std::vector<std::string> savedAtArrival;
    subscriptions += player.magnit->Attracted.Subscribe(
        [&](int value) { savedAtArrival.push_back(std::to_string(value) + " " + Engine::Preferences().GetString("MoneyBalance")); });
    Frames(20);
    EXPECT_THAT(savedAtArrival, ElementsAre(R"(3 {"_value":3})", R"(4 {"_value":7})"));
}

TEST_F(MoneyCollectionTest, ANoteInFlightWhenTheCollectorIsDisabledArrivesButIsNotCredited) {
    MoneyZone& zone = MakeMoneyZone(world, "MoneyZone", Vec3{0.0f, 0.0f, 3.0f});
    const Engine::Ref<Dollar> note(Fill(zone, {9}, "note")[0]);
    Build(Vec3{0.0f, 0.0f, 3.0f});
    Frames(2);
    ASSERT_EQ(zone.Dollars(), 0);
    player.collector->SetEnabled(false);
    Frames(15);
    EXPECT_EQ(player.holder->Value(), 0);
    EXPECT_FALSE(note) << "its flight and shrinking still ran to the end";
}

}  // namespace
}  // namespace EconomyTesting
