/*
 * Plays the tutorial from the first mother's arrow to the stored marker and checks the arrow, the
 * live camera and the trigger counts at each step. Each test builds a test level, unlocks the
 * conveyor and the baby bed before or during the run, and moves the player between beds and stacks
 * to bring about births, landings and removals. Besides the full walk, the tests cover a stored
 * marker, targets bought late, unlocks restored from paid zones and a second mother. The
 * preferences come from the fixture and are shared by the levels that one test builds.
 */
#include "tutorial/Tutorial.h"

#include <gtest/gtest.h>

#include <string>

#include "TutorialTestScene.h"
#include "base/PreferenceStore.h"
#include "economy/EconomyTestScene.h"
#include "MemoryPreferencesScope.h"

namespace TutorialTesting {
namespace {

using Cradlewick::Model::Testing::MemoryPreferencesScope;
using HospitalTesting::ScriptedCarrier;
using enum Cradlewick::Model::StackableType;

// Tests for an arrow before reading its position, so it can serve as a wait condition while there
// is none; the tolerance is 1e-3 in distance.
bool At(TutorialTestLevel& t, const Vec3& point) {
    return t.Arrow() && glm::distance(t.ArrowPosition(), point) < 1e-3f;
}

// The first mother of the run, once the arrow hangs over her.
Mother& FirstMother(TutorialTestLevel& t) {
    // FirstMother() can be null, as in the skipped run below, so it is read only after the arrow
    // has appeared.
    t.RunUntil([&] { return t.Arrow() != nullptr; }, 500, "the first mother");
    return *t.tutorial->FirstMother();
}

void BackToThePlayer(TutorialTestLevel& t, int maxFrames) {
    t.RunUntil([&] { return t.brain->LiveCamera() == t.gameplay; }, maxFrames, "back to the player");
}

class TutorialTest : public testing::Test {
protected:
    // Declared before `store`, so the scope is in place when Preferences() is called to bind the
    // reference. Both exist before a test body builds its level, whose tutorial looks for the
    // marker.
    MemoryPreferencesScope preferences;
    Engine::PreferenceStore& store = Engine::Preferences();
};

TEST_F(TutorialTest, WalksTheFirstBabyThroughTheSixStepsWithItsShotsAndWritesTheMarkerAtTheEnd) {
    TutorialTestLevel t;
    // Both targets are unlocked before the first frame, so no step of this walk has to wait for
    // one.
    t.UnlockConveyour(true);
    t.UnlockBabyBed(true);

    // 1. The arrow hangs over the first mother and walks with her; the mother camera is aimed at her.
    Mother& first = FirstMother(t);
    EXPECT_EQ(&first, t.hospital.spawned.front().Get());
    EXPECT_EQ(t.Arrow()->GetTransform().Parent(), &first.GetTransform());
    ExpectNear(t.Arrow()->GetTransform().LocalPosition(), kArrowOverMother, "hangs over her");
    EXPECT_EQ(t.motherShot->_follow.Get(), &first.GetTransform());
    EXPECT_EQ(t.AllShots(), 0);
    EXPECT_EQ(t.brain->LiveCamera(), t.gameplay);

    // 2. Her first baby: the arrow leaves her for the conveyor's input, as the template placed it.
    t.BirthIn(0);
    Engine::Transform& arrow = t.Arrow()->GetTransform();
    EXPECT_EQ(arrow.Parent(), nullptr);
    ExpectNear(arrow.Position(), kStartPoint, "over the input");
    ExpectNear(arrow.EulerAngles(), kArrowTurn, "its local turn is now its world turn");
    ExpectNear(arrow.LossyScale(), Vec3{kArrowSize}, "and so is its size");
    ExpectNear(t.conveyourShot->_follow->Position(), kStartPoint, "the conveyour shot looks at the input");
    EXPECT_EQ(t.brain->LiveCamera(), t.conveyourShot) << "live in the frame of the birth";
    // The conveyor shot lasts 1 s, or 50 frames, so 60 leave some room without hiding a shot that
    // runs much too long.
    BackToThePlayer(t, 60);
    EXPECT_EQ(t.Shots(TutorialCamera::ShowPlayerTrigger), 1);

    // 3. The baby lands in the input: the arrow moves on to the output, no shot.
    t.Carry(HospitalLevelLayout::ConveyorInput(), [&] { return At(t, kEndPoint); }, "landed in the input");
    // Still the one shot from the birth: reaching the input moves the arrow without the camera.
    EXPECT_EQ(t.Shots(TutorialCamera::ShowConveyourTrigger), 1);

    // 4. It comes out in diapers: the conveyour shot again, now at the output; the arrow stays.
    t.RunUntil([&] { return t.Shots(TutorialCamera::ShowConveyourTrigger) == 2; }, 300, "landed in the output");
    ExpectNear(t.conveyourShot->_follow->Position(), kEndPoint, "the conveyour shot looks at the output");
    EXPECT_EQ(t.brain->LiveCamera(), t.conveyourShot);
    EXPECT_TRUE(At(t, kEndPoint));
    BackToThePlayer(t, 60);

    // 5. Taken from the output: the arrow goes to the baby bed, and so does the camera.
    t.Carry(HospitalLevelLayout::ConveyorOutput(), [&] { return t.Shots(TutorialCamera::ShowBabyBedTrigger) == 1; },
            "taken from the output");
    EXPECT_TRUE(At(t, kBabyBedPoint));
    EXPECT_EQ(t.brain->LiveCamera(), t.babyBedShot);
    // The shot follows the copy itself, at height 0, while the arrow stands at the copy's point at
    // height 2.
    ExpectNear(t.babyBedShot->_follow->Position(), kBabyBedZone, "the baby-bed shot follows the baby bed");
    EXPECT_FALSE(store.HasKey(Tutorial::TutorialKey)) << "written only at the end";
    BackToThePlayer(t, 60);

    // 6. It lands on the baby bed: the arrow goes, the mother is shown for 4 s, the marker is written.
    t.Carry(HospitalLevelLayout::Table(), [&] { return t.Arrow() == nullptr; }, "landed on the baby bed");
    EXPECT_EQ(t.brain->LiveCamera(), t.motherShot);
    EXPECT_EQ(t.motherShot->_follow.Get(), &first.GetTransform());
    t.Frames(1);
    EXPECT_EQ(t.ArrowsInScene(), 0);
    EXPECT_EQ(store.GetInt(Tutorial::TutorialKey, 0), 1);
    // The mother shot takes 4 s, or 200 frames, so this limit is just above its full length.
    BackToThePlayer(t, 201);
    EXPECT_EQ(t.Shots(TutorialCamera::ShowConveyourTrigger), 2);
    EXPECT_EQ(t.Shots(TutorialCamera::ShowBabyBedTrigger), 1);
    EXPECT_EQ(t.Shots(TutorialCamera::ShowMotherTrigger), 1);
    // One return for each shot: two of the conveyor, one of the baby bed and one of the mother.
    EXPECT_EQ(t.Shots(TutorialCamera::ShowPlayerTrigger), 4);
}

TEST_F(TutorialTest, AStoredMarkerOfAnyValueSkipsItAndClearingTheStoreRunsItAgain) {
    // The value is 0 on purpose: it is the presence of the key that skips the tutorial, not what
    // is stored under it.
    store.SetInt(Tutorial::TutorialKey, 0);
    {
        // Lives in a block of its own so that this level is gone before the store is cleared and
        // the second one is built.
        TutorialTestLevel t;
        t.UnlockConveyour(true);
        t.UnlockBabyBed(true);
        auto& carrier = t.world.CreateObject("Carrier").AddComponent<ScriptedCarrier>();
        carrier.level = &t.hospital;
        int arrowsSeen = 0;
        t.RunUntil([&] {
            // Adds up the arrows over all the frames of the wait, so even one that showed up
            // briefly and vanished would make the sum differ from 0.
            arrowsSeen += t.ArrowsInScene();
            return carrier.rounds >= 1;
        }, 3000, "a baby carried to the baby bed");
        EXPECT_EQ(arrowsSeen, 0);
        EXPECT_EQ(t.AllShots(), 0);
        EXPECT_EQ(t.tutorial->FirstMother(), nullptr);
        // The default of -1 tells a missing key from the stored 0.
        EXPECT_EQ(store.GetInt(Tutorial::TutorialKey, -1), 0) << "not written again";
    }
    store.DeleteAll();
    TutorialTestLevel again;
    Mother& first = FirstMother(again);
    EXPECT_EQ(again.Arrow()->GetTransform().Parent(), &first.GetTransform());
    EXPECT_EQ(again.ArrowsInScene(), 1);
}

TEST_F(TutorialTest, AFirstBabyBeforeTheConveyourWaitsForItAndPointsThereOnceItHasGrown) {
    TutorialTestLevel t;
    t.UnlockBabyBed(true);
    Mother& first = FirstMother(t);
    t.BirthIn(0);
    // Longer than the 50 frames a copy takes to grow, so the arrow is held back by the missing
    // conveyor and not by a delay.
    t.Frames(60);
    EXPECT_EQ(t.Arrow()->GetTransform().Parent(), &first.GetTransform()) << "still over her";
    EXPECT_EQ(t.AllShots(), 0);

    t.UnlockConveyour();  // bought now
    // 48 of the 50 frames of growth: the copy is there but not yet full size, so the waiting step
    // must not have run.
    t.Frames(kGrowFrames - 2);
    EXPECT_EQ(t.Arrow()->GetTransform().Parent(), &first.GetTransform()) << "while the conveyour grows";
    t.RunUntil([&] { return t.Shots(TutorialCamera::ShowConveyourTrigger) == 1; }, 5, "the conveyour shot");
    // The start point is a child of the copy and reaches its world position only when the copy has
    // finished growing; pointing any earlier would place the arrow elsewhere.
    EXPECT_TRUE(At(t, kStartPoint)) << "at the input of the grown conveyour, not at its origin";
    EXPECT_EQ(t.brain->LiveCamera(), t.conveyourShot);

    // The steps armed by the unlock go on from there.
    t.Carry(HospitalLevelLayout::ConveyorInput(), [&] { return At(t, kEndPoint); }, "landed in the input");
}

TEST_F(TutorialTest, ATakingFromTheConveyourBeforeTheBabyBedWaitsForItAndTheTutorialStillEnds) {
    TutorialTestLevel t;
    t.UnlockConveyour(true);
    FirstMother(t);
    t.BirthIn(0);
    t.Carry(HospitalLevelLayout::ConveyorInput(), [&] { return At(t, kEndPoint); }, "landed in the input");
    t.Carry(HospitalLevelLayout::ConveyorOutput(),
            [&] { return t.hospital.playerStack->CanRemoveFromStack(BabyInDiapers); }, "taken from the output");
    // The player now holds the baby in diapers, but with no baby bed to point at the arrow stays
    // over the output and no shot starts.
    t.Frames(60);
    EXPECT_TRUE(At(t, kEndPoint));
    EXPECT_EQ(t.Shots(TutorialCamera::ShowBabyBedTrigger), 0);

    t.UnlockBabyBed();  // bought now
    // Stops two frames short of full growth; the wait below then allows five more for the step to
    // fire.
    t.Frames(kGrowFrames - 2);
    EXPECT_TRUE(At(t, kEndPoint)) << "while the baby bed grows";
    t.RunUntil([&] { return t.Shots(TutorialCamera::ShowBabyBedTrigger) == 1; }, 5, "the baby-bed shot");
    EXPECT_TRUE(At(t, kBabyBedPoint));
    EXPECT_EQ(t.brain->LiveCamera(), t.babyBedShot);

    t.Carry(HospitalLevelLayout::Table(), [&] { return t.Arrow() == nullptr; }, "landed on the baby bed");
    t.Frames(1);
    // The late purchase only delayed the step: landing on the bed still ends the tutorial and
    // writes the marker.
    EXPECT_EQ(store.GetInt(Tutorial::TutorialKey, 0), 1);
}

TEST_F(TutorialTest, UnlocksRestoredOnStartFromPaidZonesReachTheTutorial) {
    // A remaining cost of 0 out of 500 marks a zone as paid. It is stored under the names given to
    // the zones below, before the level is built, so that they find it when they start.
    const std::string paid = R"({"_dynamicCost":{"_totalCost":500,"_currentCost":0}})";
    store.SetString("ConveyourZone", paid);
    store.SetString("BabyBedZone", paid);
    // The zones are made in the same build as the tutorial, so the unlocks they restore on start
    // come while the tutorial is starting too and must not be missed.
    TutorialTestLevel t({}, [](TutorialTestLevel& l) {
        EconomyTesting::MakeBuyZone(l.world, "ConveyourZone", 500, kConveyourZone, l.conveyourReference);
        EconomyTesting::MakeBuyZone(l.world, "BabyBedZone", 500, kBabyBedZone, l.babyBedReference);
    });
    t.Frames(1);
    // An ASSERT, because the next line dereferences the followed transform.
    ASSERT_TRUE(t.babyBedShot->_follow);
    EXPECT_EQ(t.babyBedShot->_follow->GetGameObject().Name(), "BabyBed") << "aimed at the restored copy";

    FirstMother(t);
    t.BirthIn(0);
    EXPECT_TRUE(At(t, kStartPoint)) << "the restored conveyour armed the steps";
    EXPECT_EQ(t.Shots(TutorialCamera::ShowConveyourTrigger), 1);
}

TEST_F(TutorialTest, OnlyTheFirstMothersFirstBabyLeadsToTheInputAndEachStepFiresOnce) {
    TutorialTestLevel t({.beds = 2});
    t.UnlockConveyour(true);
    t.UnlockBabyBed(true);
    Mother& first = FirstMother(t);
    t.RunUntil([&] { return t.hospital.InBed(0) && t.hospital.InBed(1); }, 1500, "both beds taken");
    // Either mother may have reached either bed, so the first mother's bed is looked up; 1 -
    // firstBed is then the other one, 1 for 0 and 0 for 1.
    const int firstBed = t.hospital.InBed(0) == &first ? 0 : 1;

    // Another mother's baby does not move the arrow...
    t.BirthIn(1 - firstBed);
    EXPECT_EQ(t.Arrow()->GetTransform().Parent(), &first.GetTransform());
    EXPECT_EQ(t.AllShots(), 0);
    // ...but on the conveyour it fires the input step early.
    t.Carry(HospitalLevelLayout::ConveyorInput(), [&] { return At(t, kEndPoint); }, "her baby landed in the input");
    // The input step moves the arrow to the output on its own. The conveyor shot belongs to the
    // first mother's birth, which has not happened yet.
    EXPECT_EQ(t.Shots(TutorialCamera::ShowConveyourTrigger), 0);

    // The first mother's first baby brings the arrow back to the input, and it stays there.
    t.BirthIn(firstBed);
    EXPECT_TRUE(At(t, kStartPoint));
    EXPECT_EQ(t.brain->LiveCamera(), t.conveyourShot);
    // Waits for the player's stack to run out of babies, since the arrow is expected to stay where
    // it is and cannot signal the drop.
    t.Carry(HospitalLevelLayout::ConveyorInput(), [&] { return !t.hospital.playerStack->CanRemoveFromStack(Baby); },
            "the first baby dropped at the input");
    // Gives the dropped baby time to land; if the input step could fire again, the arrow would
    // have moved on to the output by now.
    t.Frames(30);  // landed
    EXPECT_TRUE(At(t, kStartPoint)) << "the input step is spent";
}

}  // namespace
}  // namespace TutorialTesting
