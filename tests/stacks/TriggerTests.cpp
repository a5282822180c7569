/*
 * Pins down what a Trigger volume reports as colliders enter it, stay in it and leave it: the
 * order of events and hooks, the upkeep of the entered list, and the effect of switching off or of
 * destroying a listed object. The hooks of LoggingTrigger and the fixture's event listeners write
 * to one shared log, so a test can compare their interleaving as plain strings. Tests place or
 * move colliders, run frames of one physics step each and then read the log, with Take emptying it
 * between phases.
 */
#include "stacks/Trigger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using Engine::CircleCollider;
using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;
using Engine::World;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr float kStep = World::kFixedDeltaTime;  // one physics step per frame
// The volume has a radius of 1 and is never moved. A walker of radius 0.25 spans x from 0.05 to
// 0.55 at kInside, well within it, and begins at 5.75 at kOutside.
const Vec3 kInside(0.3f, 0.0f, 0.0f);
const Vec3 kOutside(6.0f, 0.0f, 0.0f);

// The component the volume looks for.
class Token final : public Engine::Component {};

// A volume whose hooks write into the same log as the listeners of its events.
class LoggingTrigger final : public Trigger<Token> {
public:
    // Must be set before the first physics step, since Write uses it without a null check.
    std::vector<std::string>* log = nullptr;

protected:
    void OnEnter(Token* token) override { Write("OnEnter", token); }
    void OnStay(Token* token) override { Write("OnStay", token); }
    void OnExit(Token* token) override { Write("OnExit", token); }

private:
    void Write(const char* what, Token* token) {
        log->push_back(std::string(what) + "(" + token->GetGameObject().Name() + ")");
    }
};

class TriggerTest : public testing::Test {
protected:
    TriggerTest() {
        GameObject& volume = world.CreateObject("Volume");
        collider = &volume.AddComponent<CircleCollider>();  // solid until the trigger takes it
        collider->SetRadius(1.0f);
        trigger = &volume.AddComponent<LoggingTrigger>();
        trigger->log = &log;
        // Events are logged with how often the object is listed at that moment: "Enter(A)[1]".
        const auto listen = [this](Engine::Event<Token*>& event, const char* name) {
            subscriptions += event.Subscribe([this, name](Token* token) {
                // Counted rather than looked up, because an object with two colliders inside is
                // listed twice.
                int listed = 0;
                for (const auto& entry : trigger->EnteredObjects()) listed += entry.Get() == token ? 1 : 0;
                log.push_back(std::string(name) + "(" + token->GetGameObject().Name() + ")[" +
                              std::to_string(listed) + "]");
            });
        };
        listen(trigger->Enter, "Enter");
        listen(trigger->Stay, "Stay");
        listen(trigger->Exit, "Exit");
    }

    // A mother-like walker: a solid circle moved by hand.
    GameObject& Walker(const std::string& name, bool withToken, const Vec3& at = kOutside) {
        GameObject& walker = world.CreateObject(name);
        walker.GetTransform().SetPosition(at);
        walker.AddComponent<CircleCollider>().SetRadius(0.25f);
        if (withToken) walker.AddComponent<Token>();
        return walker;
    }

    void Frames(int count = 1) { world.RunFrames(count, kStep); }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<GameObject*> Listed() const {
        std::vector<GameObject*> listed;
        for (const auto& entry : trigger->EnteredObjects()) listed.push_back(&entry->GetGameObject());
        return listed;
    }

    World world;
    CircleCollider* collider = nullptr;
    LoggingTrigger* trigger = nullptr;
    std::vector<std::string> log;
    // Declared last and so destroyed first, while the trigger's events and the log that the
    // listeners write to still exist.
    Engine::Subscriptions subscriptions;
};

TEST_F(TriggerTest, EntryListsThenRaisesEnterBeforeOnEnterAndExitUnlistsThenRaisesExitBeforeOnExit) {
    EXPECT_TRUE(collider->IsTrigger());
    GameObject& a = Walker("A", true);
    Frames();
    a.GetTransform().SetPosition(kInside);
    Frames(2);
    EXPECT_THAT(Listed(), ElementsAre(&a));
    a.GetTransform().SetPosition(kOutside);
    Frames(2);

    // The first frame inside gives the entry and the second the stay; of the two frames outside,
    // the first gives the exit and the second nothing. The bracketed counts show that the list
    // changes before the event is raised.
    EXPECT_THAT(log, ElementsAre("Enter(A)[1]", "OnEnter(A)", "Stay(A)[1]", "OnStay(A)", "Exit(A)[0]", "OnExit(A)"));
    EXPECT_THAT(Listed(), IsEmpty());
}

TEST_F(TriggerTest, OnlyATOnTheOtherCollidersOwnObjectIsReported) {
    Walker("Plain", false, kInside);
    // A token on a parent or on a child does not count. A lookup that searched up or down the
    // hierarchy would add entries to the log here.
    GameObject& parent = world.CreateObject("Parent");
    parent.AddComponent<Token>();
    Walker("UnderAToken", false, kInside).GetTransform().SetParent(&parent.GetTransform());
    GameObject& aboveAToken = Walker("AboveAToken", false, kInside);
    world.CreateObject("Child", &aboveAToken.GetTransform()).AddComponent<Token>();
    Walker("Carrier", true, kInside);

    Frames(2);

    EXPECT_THAT(log, ElementsAre("Enter(Carrier)[1]", "OnEnter(Carrier)", "Stay(Carrier)[1]", "OnStay(Carrier)"));
    EXPECT_EQ(Listed().size(), 1u);
}

TEST_F(TriggerTest, DisableRaisesExitForEveryListedObjectInEntryOrderWithoutOnExitAndReportsNothingUntilEnabled) {
    GameObject& b = Walker("B", true);  // B's collider came first: only the order of entry counts
    GameObject& a = Walker("A", true, kInside);
    Frames();
    b.GetTransform().SetPosition(kInside);
    Frames();
    ASSERT_THAT(Listed(), ElementsAre(&a, &b));
    Take();

    // The exits are raised inside this call, with no frame run before the log is read.
    trigger->Disable();

    EXPECT_THAT(Take(), ElementsAre("Exit(A)[0]", "Exit(B)[0]"));
    EXPECT_THAT(Listed(), IsEmpty());
    EXPECT_FALSE(collider->IsEnabled());
    Frames(5);
    EXPECT_THAT(Take(), IsEmpty());

    // Both objects are still inside, so they are reported as new entries. B now comes first,
    // although A headed the list before the volume was switched off.
    trigger->Enable();
    Frames();
    EXPECT_THAT(Take(), ElementsAre("Enter(B)[1]", "OnEnter(B)", "Enter(A)[1]", "OnEnter(A)"));
}

TEST_F(TriggerTest, ExitOfAnObjectThatIsNotListedStillRaisesExitAndCallsOnExit) {
    GameObject& a = Walker("A", false, kInside);
    Frames();  // its entry is ignored: no token yet
    a.AddComponent<Token>();
    Frames();
    // The token arrived after the entry, so the object was never listed; stay and exit still find
    // the token and are logged with a count of 0.
    a.GetTransform().SetPosition(kOutside);
    Frames();

    EXPECT_THAT(log, ElementsAre("Stay(A)[0]", "OnStay(A)", "Exit(A)[0]", "OnExit(A)"));
    EXPECT_THAT(Listed(), IsEmpty());
}

TEST_F(TriggerTest, AnObjectReportedTwiceIsListedTwiceAndEachExitRemovesOneEntry) {
    GameObject& a = Walker("A", true, kInside);
    auto& second = a.AddComponent<CircleCollider>();
    second.SetRadius(0.25f);
    Frames();
    EXPECT_THAT(Take(), ElementsAre("Enter(A)[1]", "OnEnter(A)", "Enter(A)[2]", "OnEnter(A)"));

    second.SetCenter(Vec2(10.0f, 0.0f));  // one of its shapes moves out
    Frames();
    // The shape that remains reports its stay while both entries are listed; the exit of the other
    // then takes the count from 2 to 1.
    EXPECT_THAT(Take(), ElementsAre("Stay(A)[2]", "OnStay(A)", "Exit(A)[1]", "OnExit(A)"));

    trigger->Disable();
    EXPECT_THAT(Take(), ElementsAre("Exit(A)[0]"));
}

TEST_F(TriggerTest, AListenerThatSwitchesTheVolumeOffOnEntryEndsTheReportsOfThatStep) {
    Walker("A", true, kInside);
    Walker("B", true, kInside);
    bool first = true;
    // Subscribed after the fixture's listener, so "Enter(A)[1]" is logged before the volume goes
    // off. The exchange yields true only on the first call.
    auto disableOnFirst = trigger->Enter.Subscribe([&](Token*) {
        if (std::exchange(first, false)) trigger->Disable();
    });

    Frames(3);

    // Disable raises A's exit from within the entry event. Control then returns to the trigger,
    // which still calls OnEnter for A, while B, inside as well, is not reported.
    EXPECT_THAT(log, ElementsAre("Enter(A)[1]", "Exit(A)[0]", "OnEnter(A)"));
    EXPECT_THAT(Listed(), IsEmpty());
}

TEST_F(TriggerTest, ListedObjectsDestroyedMeanwhileAreSkippedWhenSwitchingOff) {
    GameObject& a = Walker("A", true, kInside);
    Walker("B", true, kInside);
    Frames();
    world.Destroy(a);
    Frames();  // destruction reports no exit
    Take();

    // A was listed too, but its token is destroyed by now. An exit raised for it would make the
    // listener read the name of an object that is gone.
    trigger->Disable();

    EXPECT_THAT(log, ElementsAre("Exit(B)[0]"));
    EXPECT_THAT(Listed(), IsEmpty());
}

TEST_F(TriggerTest, TheVolumeDoesNotBlockAWalkingPlayer) {
    GameObject& player = world.CreateObject("Player");
    player.GetTransform().SetPosition(Vec3(-3.0f, 0.0f, 0.0f));
    auto& body = player.AddComponent<Engine::Rigidbody>();
    player.AddComponent<CircleCollider>();
    player.AddComponent<Token>();

    for (int i = 0; i < 60; ++i) {  // 1.2 s at 5 m/s
        // Set anew before each step, so the walk keeps its speed whatever the step before did to
        // the velocity.
        body.SetVelocity(Vec3(5.0f, 0.0f, 0.0f));
        Frames();
    }

    // 6 m from x = -3 ends at 3 only if nothing held the body up; a solid volume would have
    // stopped it near its edge.
    EXPECT_NEAR(player.GetTransform().Position().x, 3.0f, 1e-3f);
    // An entry and an exit write two lines each, so a full crossing leaves at least four; the
    // assertion also keeps front and back off an empty log.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log.front(), "Enter(Player)[1]");
    EXPECT_EQ(log.back(), "OnExit(Player)");
}

}  // namespace
