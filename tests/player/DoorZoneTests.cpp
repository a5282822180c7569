/*
 * Checks when a door volume sends its open and close triggers as objects enter and leave it. Most
 * tests put openers into the volume and take them out by hand, one frame per move, and then count
 * frames up to the delayed close; the last one walks the real player through. The door keeps an
 * open state and at most one pending close: an entry cancels that close, an exit starts its delay
 * anew. The trigger counts add up over a whole test, so each check compares a running total.
 */
#include "player/DoorZone.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "PlayerTestScene.h"

namespace PlayerTesting {
namespace {

constexpr int kCloseFrames = 75;  // 1.5 s

// Puts the collider, the animator and the zone on one object, so a test can reach the others from
// any of them through GetComponent. The zone's animator is a scene reference and has to be set by
// hand.
Engine::GameObject& MakeDoor(Engine::World& w, const Vec3& position) {
    Engine::GameObject& door = w.CreateObject("Door");
    door.GetTransform().SetPosition(position);
    door.AddComponent<Engine::BoxCollider>().SetSize(Vec2(2.0f, 2.0f));
    auto& animator = door.AddComponent<Engine::Animator>();
    door.AddComponent<DoorZone>()._animator = &animator;
    return door;
}

// Doors opened by openers placed by hand, so every entry and exit falls on a known frame.
class DoorZoneTest : public testing::Test {
protected:
    DoorZoneTest() {
        // The pointers are taken while the scene is being built and refer to objects of the world,
        // so they are of use only as long as the world lives.
        world.LoadScene([this](Engine::World& w) {
            Engine::GameObject& door = MakeDoor(w, Vec3(0.0f));
            zone = door.GetComponent<DoorZone>();
            animator = door.GetComponent<Engine::Animator>();
            a = &Opener(w, "A", true);
            b = &Opener(w, "B", true);
            stranger = &Opener(w, "Stranger", false);
        });
    }

    static Engine::Transform& Opener(Engine::World& w, const std::string& name, bool opensDoors) {
        Engine::GameObject& object = w.CreateObject(name);
        object.AddComponent<Engine::CircleCollider>().SetRadius(0.3f);
        // Only this component separates an opener from the stranger; both have the same collider
        // and reach the volume in the same way.
        if (opensDoors) object.AddComponent<DoorOpener>();
        object.GetTransform().SetPosition(Outside(object.GetTransform()));
        return object.GetTransform();
    }
    static Vec3 Outside(const Engine::Transform& t) {
        // The distance grows with the name: "A" and "B" wait at x = 13 and "Stranger" at x = 34,
        // all far from the door at the origin.
        return Vec3(10.0f + 3.0f * static_cast<float>(t.GetGameObject().Name().size()), 0.0f, 0.0f);
    }
    // Moves the opener and runs the frame whose physics step reports it.
    void Enter(Engine::Transform& opener) {
        opener.SetPosition(Vec3(0.0f));
        world.Frame(kFrame);
    }
    void Leave(Engine::Transform& opener) {
        opener.SetPosition(Outside(opener));
        world.Frame(kFrame);
    }
    // TriggerCount is asked for a string, so the zone's trigger name is converted first.
    int Opens() const { return animator->TriggerCount(std::string(DoorZone::Open)); }
    int Closes() const { return animator->TriggerCount(std::string(DoorZone::Close)); }

    Engine::World world;
    DoorZone* zone = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::Transform* a = nullptr;
    Engine::Transform* b = nullptr;
    Engine::Transform* stranger = nullptr;
};

TEST_F(DoorZoneTest, AnOpenerWalkingThroughOpensTheDoorAndItClosesOneAndAHalfSecondsAfterTheExit) {
    Enter(*stranger);
    EXPECT_EQ(Opens(), 0) << "only openers open doors";

    Enter(*a);
    EXPECT_EQ(Opens(), 1);
    EXPECT_TRUE(zone->IsOpen());
    world.RunFrames(30, kFrame);
    Leave(*a);
    EXPECT_TRUE(zone->IsClosePending());
    // The delay counts from the frame that reported the exit. After 74 further frames the door is
    // still open, and the 75th closes it.
    world.RunFrames(kCloseFrames - 1, kFrame);
    EXPECT_EQ(Closes(), 0);
    world.Frame(kFrame);
    EXPECT_EQ(Closes(), 1);
    EXPECT_FALSE(zone->IsOpen());
    // A long idle stretch shows that the close was sent once and does not repeat.
    world.RunFrames(200, kFrame);
    EXPECT_EQ(Opens(), 1);
    EXPECT_EQ(Closes(), 1);
}

TEST_F(DoorZoneTest, AnOpenerEnteringWhileACloseIsPendingCancelsItWithoutASecondOpen) {
    Enter(*a);
    Leave(*a);
    // These 49 frames and the one inside Enter make 50, which is 1 s of the 1.5 s delay.
    world.RunFrames(49, kFrame);
    Enter(*b);  // 1 s after A left
    EXPECT_FALSE(zone->IsClosePending());
    // Far more frames than the delay needs, so a close that had only been postponed would show up
    // here.
    world.RunFrames(200, kFrame);
    EXPECT_EQ(Opens(), 1);
    EXPECT_EQ(Closes(), 0);
    EXPECT_TRUE(zone->IsOpen());
}

TEST_F(DoorZoneTest, TheDoorCountsNoOpenersSoOneLeavingClosesItWhileAnotherIsInside) {
    Enter(*a);
    Enter(*b);
    // B is still inside, yet this exit starts the delay. Anyone adding a count of openers would
    // change what this test fixes as the rule.
    Leave(*a);
    world.RunFrames(kCloseFrames, kFrame);
    EXPECT_EQ(Closes(), 1);
    EXPECT_FALSE(zone->IsOpen());

    // The last one leaving a closed door sends nothing more.
    Leave(*b);
    world.RunFrames(kCloseFrames + 10, kFrame);
    EXPECT_EQ(Opens(), 1);
    EXPECT_EQ(Closes(), 1);
}

TEST_F(DoorZoneTest, ASecondExitWhileACloseIsPendingRestartsTheDelayFromThatExit) {
    Enter(*a);
    Enter(*b);
    Leave(*a);
    world.RunFrames(49, kFrame);
    Leave(*b);  // 1 s after A left
    // The close due from the first exit would have fallen into this stretch, 75 frames after A
    // left. It must be gone, because the second exit at frame 50 started a new delay.
    world.RunFrames(kCloseFrames - 1, kFrame);
    EXPECT_EQ(Closes(), 0) << "2.5 s after the first exit";
    world.Frame(kFrame);
    EXPECT_EQ(Closes(), 1);
}

TEST_F(DoorZoneTest, SwitchingTheVolumeOffReportsNoExitToTheDoorWhichStaysOpen) {
    Enter(*a);
    // The zone is switched off before the opener moves away, so no exit reaches it and no delay is
    // started.
    zone->Disable();
    Leave(*a);
    world.RunFrames(200, kFrame);
    EXPECT_TRUE(zone->IsOpen());
    EXPECT_EQ(Closes(), 0);
}

TEST_F(DoorZoneTest, TheDelayIsASceneSetting) {
    zone->_delayBeforeClose = 0.5f;
    Enter(*a);
    Leave(*a);
    // At 0.02 s per frame, 0.5 s is 25 frames: 24 pass without a close and the next one brings it.
    world.RunFrames(24, kFrame);
    EXPECT_EQ(Closes(), 0);
    world.Frame(kFrame);
    EXPECT_EQ(Closes(), 1);
}

TEST(DoorWalkTest, ThePlayerWalkedThroughADoorOpensItAndItClosesBehindThePlayer) {
    Engine::World world;
    DoorZone* zone = nullptr;
    PlayerScene scene = LoadPlayerScene(world, {.extra = [&](Engine::World& w) {
                                                    zone = MakeDoor(w, Vec3(4.0f, 0.0f, 0.0f)).GetComponent<DoorZone>();
                                                }});
    Engine::Animator& animator = *zone->GetComponent<Engine::Animator>();
    Engine::JoystickDriver thumb(*scene.joystick);
    thumb.Hold(Vec2{1.0f, 0.0f});

    int exitFrame = -1;
    int closeFrame = -1;
    for (int frame = 0; frame < 300; ++frame) {
        world.Frame(kFrame);
        // Keeps the first frame in which each state is seen; -1 means not seen yet.
        if (exitFrame < 0 && zone->IsClosePending()) exitFrame = frame;
        if (closeFrame < 0 && animator.TriggerCount("Close") == 1) closeFrame = frame;
    }
    EXPECT_EQ(animator.TriggerCount("Open"), 1);
    // Stops the test if no exit was seen, since the difference below would mean nothing with -1 in
    // it.
    ASSERT_GE(exitFrame, 0);
    EXPECT_EQ(closeFrame - exitFrame, kCloseFrames);
    EXPECT_GT(scene.player->GetTransform().Position().x, 6.0f) << "the volume blocks nothing";
}

}  // namespace
}  // namespace PlayerTesting
