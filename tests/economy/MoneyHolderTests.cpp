// The balance component, its label, the notes and the money zone's pile.
#include "economy/MoneyHolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/PreferenceStore.h"
#include "economy/Dollar.h"
#include "economy/EconomyTestScene.h"
#include "economy/MoneyView.h"
#include "economy/MoneyZone.h"
#include "engine/tween/TweenSystem.h"
#include "ErrorExpectations.h"
#include "MemoryPreferencesScope.h"

namespace EconomyTesting {
namespace {

using Cradlewick::Model::Testing::ExpectArgumentOutOfRange;
using Cradlewick::Model::Testing::ExpectInvalidOperation;
using testing::ElementsAre;

// Plays the balance holder and its label against the preference store. Each test builds a scene
// with Build, changes money through the holder, then compares the holder's value, the label's text
// and the raw saved record, which must agree.
class MoneyHolderTest : public testing::Test {
protected:
    // A holder and its label, built as a scene builds them.
    void Build() {
        // The holder and text references are set inside the load callback. Tests read the label
        // right after Build without running a frame, so the wiring has to be complete by the time
        // LoadScene returns.
        world.LoadScene([&](World& w) {
            GameObject& player = w.CreateObject("Player");
            holder = &player.AddComponent<MoneyHolder>();
            GameObject& label = w.CreateObject("Balance");
            text = &label.AddComponent<Engine::Text>();
            view = &label.AddComponent<MoneyView>();
            view->_playerMoney = holder;
            view->_text = text;
        });
    }
    // Reads the raw record past the holder, so a test sees what is really stored. A key that was
    // never written reads as an empty string.
    std::string Saved() const { return Engine::Preferences().GetString("MoneyBalance"); }

    // Declared before the world, so it is built first and destroyed last: whatever the scene's
    // objects write while the world is torn down still happens within this scope.
    Cradlewick::Model::Testing::MemoryPreferencesScope store;
    World world;
    MoneyHolder* holder = nullptr;
    Engine::Text* text = nullptr;
    MoneyView* view = nullptr;
};

TEST_F(MoneyHolderTest, AFreshGameShowsZeroAndASavedBalanceFromTheFirstFrame) {
    Build();
    EXPECT_EQ(text->Content(), "0");
    EXPECT_FALSE(holder->HasMoney());
    holder->AddMoney(1);
    EXPECT_TRUE(holder->HasMoney());

    // The scene goes before the new record is set, because a holder saves when it is disabled and
    // the old balance of 1 could otherwise replace the 1250.
    world.UnloadScene();
    Engine::Preferences().SetString("MoneyBalance", R"({"_value":1250})");
    Build();
    EXPECT_EQ(text->Content(), "1250") << "no grouping separator";
    EXPECT_EQ(holder->Value(), 1250);
}

// A balance below zero is never written by the game; read from a damaged store it would show, and
// swallow the next earnings, until paid back.
TEST_F(MoneyHolderTest, ASavedBalanceBelowZeroStartsAtZero) {
    // One ordinary negative value and the smallest 32-bit integer, which cannot be negated without
    // overflowing.
    for (const char* record : {R"({"_value":-40})", R"({"_value":-2147483648})"}) {
        SCOPED_TRACE(record);
        Engine::Preferences().SetString("MoneyBalance", record);
        Build();
        EXPECT_EQ(holder->Value(), 0);
        EXPECT_EQ(text->Content(), "0");
        // Shows that the holder really counts from 0: from -40 the same credit would give -35.
        holder->AddMoney(5);
        EXPECT_EQ(holder->Value(), 5);
        world.UnloadScene();
    }
}

// A damaged balance plays as 0 but stays in the store through frames, disabling and the end of the
// scene, so nothing the player had is overwritten by a run that changed nothing; the first credit
// replaces it with the game's own record.
TEST_F(MoneyHolderTest, ADamagedBalanceIsLeftAloneUntilThePlayerEarns) {
    // Three kinds of damage: a number out of range, a value of the wrong type and JSON that breaks
    // off.
    for (const char* record : {R"({"_value":-40})", R"({"_value":"350"})", R"({"_value":)"}) {
        SCOPED_TRACE(record);
        Engine::Preferences().SetString("MoneyBalance", record);
        testing::internal::CaptureStderr();
        Build();
        // The steps from here to the last frame are the occasions on which the holder might write:
        // a frame, disabling, re-enabling, the end of the scene and the frame after it.
        world.RunFrames(1, 0.02f);
        holder->SetEnabled(false);
        holder->SetEnabled(true);
        world.UnloadScene();
        world.RunFrames(1, 0.02f);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Saved(), record);
        EXPECT_THAT(err, testing::StartsWith("saved \"MoneyBalance\" is damaged: "));

        // The second load reads the same damaged record and warns again. The capture keeps that
        // expected warning out of the test's output, and its text is dropped.
        testing::internal::CaptureStderr();
        Build();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(holder->Value(), 0);
        holder->AddMoney(5);
        EXPECT_EQ(Saved(), R"({"_value":5})");
        world.UnloadScene();
        world.RunFrames(1, 0.02f);
        EXPECT_EQ(Saved(), R"({"_value":5})");
    }
}

TEST_F(MoneyHolderTest, EveryChangeIsAnnouncedThenSavedBeforeTheCallReturns) {
    Build();
    std::vector<std::string> seen;
    // The handler reads the store while the change is being announced, so each entry pairs the new
    // balance with the previous record. Saving before announcing would make the second entry read
    // 270 with a saved 270.
    Engine::Subscription s = holder->BalanceChanged.Subscribe([&](int balance) {
        seen.push_back(std::to_string(balance) + " while saved " + Saved());
    });
    holder->AddMoney(350);
    EXPECT_EQ(Saved(), R"({"_value":350})");
    holder->SpendMoney(80);
    EXPECT_EQ(Saved(), R"({"_value":270})");
    // Spending more than the balance is allowed and stops at 0: 270 - 1000 gives 0, not -730.
    holder->SpendMoney(1000);
    EXPECT_EQ(Saved(), R"({"_value":0})");
    EXPECT_THAT(seen, ElementsAre("350 while saved ", R"(270 while saved {"_value":350})",
                                  R"(0 while saved {"_value":270})"));
    EXPECT_EQ(text->Content(), "0");

    // Zero and negative amounts throw before anything is announced, so the list still has its
    // three entries afterwards.
    ExpectArgumentOutOfRange([&] { holder->AddMoney(0); }, "value");
    ExpectArgumentOutOfRange([&] { holder->SpendMoney(-1); }, "value");
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(MoneyHolderTest, ReEnablingReloadsTheSavedBalanceAndKeepsTheSubscribers) {
    Build();
    holder->AddMoney(40);
    // Disabling saves the 40, so the outside change has to come after it and before re-enabling,
    // or it would be overwritten.
    holder->SetEnabled(false);
    Engine::Preferences().SetString("MoneyBalance", R"({"_value":75})");  // changed behind its back
    holder->SetEnabled(true);
    EXPECT_EQ(holder->Value(), 75);
    // 75 + 5 = 80; a holder that kept its old balance would show 45.
    holder->AddMoney(5);
    EXPECT_EQ(text->Content(), "80") << "the label still listens";
}

TEST_F(MoneyHolderTest, DisablingSavesTheBalance) {
    Build();
    holder->AddMoney(12);
    // Removes the record that AddMoney has just written, so the one found at the end can only come
    // from the disabling.
    Engine::Preferences().DeleteAll();
    holder->GetGameObject().SetActive(false);
    EXPECT_EQ(Saved(), R"({"_value":12})");
}

// --- notes and the money zone ---------------------------------------------------------------------------

TEST(DollarTest, IsADollarItemWorthItsValue) {
    World world;
    Dollar& note = MakeNote(world, "note", 5);
    EXPECT_EQ(note.Type(), StackableType::Dollar);
    EXPECT_EQ(note.Value(), 5);
    EXPECT_EQ(MakeNote(world, "plain").Value(), 1) << "1 unless the template says otherwise";
}

TEST(DollarTest, ANoteWorthLessThanOneIsRefusedWhenItIsBuilt) {
    for (int value : {0, -3}) {
        World world;
        GameObject& object = world.CreateObject("Note0");
        // The object is inactive while the component is added, which leaves time to set _value
        // before activation runs the check.
        object.SetActive(false);
        object.AddComponent<Dollar>()._value = value;
        ExpectInvalidOperation([&] { object.SetActive(true); },
                               "dollar note \"Note0\" has _value " + std::to_string(value) +
                                   "; a note is worth at least 1");
    }
}

TEST(MoneyZoneTest, NotesLeaveNewestFirstUnparentedAndAnEmptyZoneRefuses) {
    World world;
    MoneyZone& zone = MakeMoneyZone(world, "MoneyZone", Vec3{0.0f});
    Dollar& a = MakeNote(world, "a");
    Dollar& b = MakeNote(world, "b");
    Dollar& c = MakeNote(world, "c");
    for (Dollar* note : {&a, &b, &c}) zone.Add(note);
    EXPECT_EQ(zone.Dollars(), 3);

    // Two frames are too few for the flight to end, so Remove has to finish the newest note's
    // tween itself.
    world.RunFrames(2, kFrame);  // still flying to their cells
    EXPECT_EQ(zone.Remove(), &c);
    EXPECT_EQ(c.GetTransform().Parent(), nullptr);
    EXPECT_FALSE(world.Service<Engine::TweenSystem>().IsTweening(c.GetTransform())) << "its fly-in finished at once";
    EXPECT_EQ(zone.Remove(), &b);
    EXPECT_EQ(zone.Remove(), &a);
    // The refusal must leave the count at 0 rather than take it below.
    ExpectInvalidOperation([&] { zone.Remove(); }, "No money");
    EXPECT_EQ(zone.Dollars(), 0);
}

}  // namespace
}  // namespace EconomyTesting
