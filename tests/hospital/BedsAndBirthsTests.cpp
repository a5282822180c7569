// Beds and births: a mother walks to a free bed and lies down; in the bed's zone she gives birth onto the
// player's stack once per interaction time, as long as the stack can take a baby.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/Errors.h"
#include "HospitalTestLevel.h"

namespace HospitalTesting {
namespace {

using enum Cradlewick::Model::StackableType;
using Frames = std::vector<std::int64_t>;

// 0.5 s a birth at 0.02 s a frame: the countdown started in the entering frame completes with its 25th
// tick, in the 24th frame after it.
constexpr int kBirthTicks = 25;

// Fixture for a level with one bed and no spawned mothers. The tests place their mothers and move
// the player's stack, then advance the level frame by frame. Timing checks compare frame numbers
// relative to one read in the test, so the frames spent walking to the bed don't matter.
class BedsAndBirthsTest : public testing::Test {
protected:
    // GoogleTest builds the fixture without arguments, so these defaults hold for each test here:
    // one bed, two births per mother, and nobody in the level but those the test makes.
    explicit BedsAndBirthsTest(HospitalLevelSettings settings = {.beds = 1, .childCount = 2, .spawning = false})
        : level(settings) {
        level.Run(1);
    }

    // A mother sent to bed from near bed 0, lying there once this returns.
    Mother& MotherInBed(int bed = 0) {
        // She starts one unit from the zone's centre, which keeps the walk well inside the 500
        // frames allowed below. `bed` picks only this starting point; the bed itself is chosen by
        // TakeFreeBed from the whole list.
        Mother& mother = level.MakeMother(level.BedZone(bed) + Vec3{0.0f, 0.0f, -1.0f});
        HospitalTestLevel::Part<TakeFreeBed>(mother).Take(*level.bedList);
        level.RunUntil([&] { return HospitalTestLevel::Part<TakeFreeBed>(mother).OccupiedBed() != nullptr; }, 500);
        return mother;
    }
    // Frames (counted from now) in which the player's stack got a new item, over `frames` frames.
    Frames Births(int frames) {
        // Holds absolute frame numbers, at most one entry per frame however many items arrive in
        // it.
        Frames at;
        int count = level.playerStack->Count();
        for (int i = 0; i < frames; ++i) {
            level.Run(1);
            if (level.playerStack->Count() > count) at.push_back(level.world.FrameCount());
            // Updated in each frame, also when the count falls, so that an item added after a
            // removal is still seen as a rise.
            count = level.playerStack->Count();
        }
        return at;
    }
    std::int64_t Enter(int bed) {
        level.StandAt(level.BedZone(bed));
        // Moving the stack takes effect in a frame, so one is run here. The number returned is
        // that of the entering frame, in which the countdown already gets its first tick.
        level.Run(1);
        return level.world.FrameCount();
    }

    HospitalTestLevel level;
};

TEST_F(BedsAndBirthsTest, AMotherLiesDownInAFreeBedAgentOffAttachedAndInTheLayPose) {
    Mother& mother = level.MakeMother({-6.0f, 0.0f, 0.0f});
    int accepted = 0;
    auto onAccepted = level.Bed(0).Accepted.Subscribe([&] { ++accepted; });
    auto& taker = HospitalTestLevel::Part<TakeFreeBed>(mother);
    taker.Take(*level.bedList);
    // Take only sends her on her way; the bed counts as occupied once she has arrived.
    EXPECT_EQ(taker.OccupiedBed(), nullptr);
    level.RunUntil([&] { return taker.OccupiedBed() != nullptr; }, 1000);
    MotherBed* bed = taker.OccupiedBed();
    // An assertion that ends the test, because the lines below dereference the bed.
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(accepted, 1);
    Engine::Ref<Mother> lying;
    EXPECT_TRUE(bed->TryGetMother(lying));
    EXPECT_EQ(lying.Get(), &mother);
    EXPECT_FALSE(bed->IsFree());
    EXPECT_FALSE(mother.GetComponent<Engine::NavAgent>()->IsEnabled());
    EXPECT_EQ(mother.GetTransform().Parent(), bed->_container.Get());
    // A zero local position puts her exactly on the container, wherever the bed stands in the
    // room.
    EXPECT_EQ(mother.GetTransform().LocalPosition(), (Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(mother.GetGameObject().GetComponentInChildren<Engine::Animator>()->GetBool("Lay"));

    // Another mother cannot be laid into it.
    Mother& other = level.MakeMother({-6.0f, 0.0f, 2.0f});
    EXPECT_THROW(bed->Accept(other), Cradlewick::Model::InvalidOperationError);
}

TEST_F(BedsAndBirthsTest, LeavingTheBedSheStandsWhereSheLayUnturnedAndTheBedIsFreeAtOnce) {
    Mother& mother = MotherInBed(0);
    // Turned after she lay down, so that as a child of the bed she turns with it. The identity
    // rotation expected below therefore shows that the bed's turn is not carried over when she
    // gets up.
    level.Bed(0).GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // a bed turned in the room
    // Read after the turn and before the release, since releasing changes her parent and her
    // height.
    const Vec3 lying = mother.GetTransform().Position();
    auto& taker = HospitalTestLevel::Part<TakeFreeBed>(mother);
    taker.Release();
    EXPECT_TRUE(level.Bed(0).IsFree());
    EXPECT_EQ(taker.OccupiedBed(), nullptr);
    EXPECT_EQ(mother.GetTransform().Parent(), nullptr);
    const Vec3 standing = mother.GetTransform().Position();
    // Only x and z are compared: lying and standing differ in height.
    EXPECT_LT(glm::distance(Engine::Vec2(standing.x, standing.z), Engine::Vec2(lying.x, lying.z)), 1e-3f)
        << "where she lay, on the floor again";
    EXPECT_EQ(mother.GetTransform().Rotation(), Engine::kIdentityRotation);
    EXPECT_TRUE(mother.GetComponent<Engine::NavAgent>()->IsEnabled());
    EXPECT_FALSE(mother.GetGameObject().GetComponentInChildren<Engine::Animator>()->GetBool("Lay"));
}

TEST_F(BedsAndBirthsTest, ABedWithoutAMotherOffersNothingUntilOneLiesInIt) {
    Enter(0);
    // 150 frames would be time for six births, so an empty result is not just a countdown still
    // running.
    EXPECT_TRUE(Births(150).empty());
    Mother& mother = MotherInBed(0);
    const std::int64_t lay = level.world.FrameCount();
    // 70 frames hold both births even in the latest case: the first by lay + 26, the second 25
    // frames later at lay + 51.
    const Frames births = Births(2 * kBirthTicks + 20);
    // The zone waits for her and starts its countdown in the first check after she lies down.
    ASSERT_EQ(births.size(), 2u);
    EXPECT_LE(births[0] - lay, kBirthTicks + 1);
    EXPECT_EQ(births[1] - births[0], kBirthTicks);
    EXPECT_EQ(mother.ChildCount(), 2);
}

TEST_F(BedsAndBirthsTest, SheGivesBirthOncePerInteractionTimeUpToHerChildCountThenHidesHerMarker) {
    Mother& mother = MotherInBed(0);
    auto& body = *mother.GetComponent<Engine::SkinnedMeshRenderer>();
    auto& symbol = *HospitalTestLevel::Part<MotherCanBirthView>(mother)._symbol;
    std::vector<Child*> created;
    // Subscribed before the player enters, so that the first birth is recorded too.
    auto onCreated = mother.ChildCreated.Subscribe([&](Child* child) { created.push_back(child); });
    const std::int64_t entered = Enter(0);
    const Frames births = Births(4 * kBirthTicks);
    // With the entering frame E as tick 1, tick 25 falls in E + 24 and tick 50 in E + 49. The 100
    // frames watched would have room for four births, so the list also shows that she stops after
    // two.
    EXPECT_EQ(births, (Frames{entered + kBirthTicks - 1, entered + 2 * kBirthTicks - 1}));
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0]->Type(), Baby);
    EXPECT_EQ(mother.ChildCount(), 2);
    EXPECT_FALSE(mother.CanBirth());
    EXPECT_FALSE(symbol.ActiveSelf());
    EXPECT_FLOAT_EQ(body.GetBlendShapeWeight(0), 0.0f);
    // CanBirth has to be asked first: a call beyond her limit throws instead of being ignored.
    EXPECT_THROW(mother.CreateChild(), Cradlewick::Model::InvalidOperationError);
}

TEST_F(BedsAndBirthsTest, AfterHerFirstBirthOfThreeSheCountsOneAndStillShowsHerMarker) {
    Mother& mother = MotherInBed(0);
    // _childCount is the limit, while ChildCount() is the number already born. The limit is raised
    // from two to three so that births remain after the first.
    mother._childCount = 3;
    auto& body = *mother.GetComponent<Engine::SkinnedMeshRenderer>();
    Enter(0);
    // The window ends at E + 25, just after the first birth at E + 24 and well before the second
    // at E + 49.
    Births(kBirthTicks);
    EXPECT_EQ(mother.ChildCount(), 1);
    EXPECT_TRUE(mother.CanBirth());
    EXPECT_TRUE(HospitalTestLevel::Part<MotherCanBirthView>(mother)._symbol->ActiveSelf());
    EXPECT_FLOAT_EQ(body.GetBlendShapeWeight(0), 0.0f) << "the body changes from the first birth on";
}

TEST_F(BedsAndBirthsTest, AFullStackGetsNoBirthAndBirthsResumeOnceItHasRoom) {
    Mother& mother = MotherInBed(0);
    // Babies in diapers fill the places, so the player's stack is refused a birth for lack of room
    // although its rules allow babies.
    for (int i = 0; i < level.settings.playerCapacity; ++i) level.playerStack->AddToStack(&MakeBabyInDiapers(level.world));
    Enter(0);
    EXPECT_TRUE(Births(3 * kBirthTicks).empty());
    level.playerStack->RemoveFromStack(BabyInDiapers);
    const std::int64_t room = level.world.FrameCount();
    // The first birth is due at room + 26 and a second would follow at room + 51. The window ends
    // at room + 50, so exactly one is seen.
    const Frames births = Births(2 * kBirthTicks);
    ASSERT_EQ(births.size(), 1u);
    EXPECT_EQ(births[0], room + kBirthTicks + 1) << "a full countdown from the first check with room";
    EXPECT_EQ(mother.ChildCount(), 1);
}

TEST_F(BedsAndBirthsTest, AStackWhoseRulesExcludeBabiesGetsNoBirth) {
    MotherInBed(0);
    // This stack has one of its five places taken, so room is not what keeps a baby out; only its
    // accepted types are.
    auto& strict = MakePile<PlayerStackPresenter>(level.world, "Strict", HospitalLevelLayout::Away(), 5, DiaperedTypes());
    strict.GetGameObject().AddComponent<Engine::BoxCollider>().SetSize(Engine::Vec2{0.5f, 0.5f});
    strict.AddToStack(&MakeBabyInDiapers(level.world));
    strict.GetTransform().SetPosition(level.BedZone(0));
    // Time for three births, of which the mother could give two.
    level.Run(3 * kBirthTicks);
    EXPECT_EQ(strict.Count(), 1);
}

// Decided for this game: a countdown that ends while the stack has no room keeps its birth waiting.
TEST_F(BedsAndBirthsTest, ABirthDueWhileTheStackIsFullIsDeliveredAsSoonAsItHasRoomAgain) {
    Mother& mother = MotherInBed(0);
    const std::int64_t entered = Enter(0);
    // 12 of the 25 ticks, so the countdown has started with room in the stack and is still running
    // when the stack fills up.
    level.Run(kBirthTicks / 2);
    // Something else fills the stack during the countdown.
    for (int i = 0; i < level.settings.playerCapacity; ++i) level.playerStack->AddToStack(&MakeBabyInDiapers(level.world));
    // The birth was due in E + 24. Waiting until E + 25 puts the check just past that moment.
    level.RunUntil([&] { return level.world.FrameCount() >= entered + kBirthTicks; }, 100);
    EXPECT_EQ(mother.ChildCount(), 0) << "no child made, nothing failed";
    // Longer than a whole countdown, so a countdown that simply started over would also have ended
    // by now.
    level.Run(30);
    EXPECT_EQ(mother.ChildCount(), 0);

    // Two places are freed because two births are expected; with one, the second would have to
    // wait as well.
    level.playerStack->RemoveFromStack(BabyInDiapers);
    level.playerStack->RemoveFromStack(BabyInDiapers);
    const std::int64_t room = level.world.FrameCount();
    // 35 frames cover both expected births, at room + 2 and room + 27.
    const Frames births = Births(kBirthTicks + 10);
    ASSERT_EQ(births.size(), 2u);
    EXPECT_EQ(births[0], room + 2) << "the waiting birth: its wait ends in the next frame, its tick in the one after";
    EXPECT_EQ(births[1], births[0] + kBirthTicks) << "the next birth takes a full countdown again";
    EXPECT_EQ(mother.ChildCount(), 2);
}

TEST_F(BedsAndBirthsTest, ALeavingStackDropsAWaitingBirth) {
    Mother& mother = MotherInBed(0);
    const std::int64_t entered = Enter(0);
    level.Run(10);
    for (int i = 0; i < level.settings.playerCapacity; ++i) level.playerStack->AddToStack(&MakeBabyInDiapers(level.world));
    // Five frames past the due time, so a birth is certainly waiting when the stack leaves.
    level.RunUntil([&] { return level.world.FrameCount() >= entered + kBirthTicks + 5; }, 100);
    level.StandAway();
    // The zone needs a frame with the stack gone. Without it, Enter would bring the stack back
    // before any frame had run, and it would never have left.
    level.Run(1);
    level.playerStack->RemoveFromStack(BabyInDiapers);
    const std::int64_t back = Enter(0);
    const Frames births = Births(kBirthTicks + 5);
    // A birth still waiting would arrive within a few frames of the return instead of at back +
    // 24.
    EXPECT_EQ(births, (Frames{back + kBirthTicks - 1})) << "a full countdown after coming back";
    EXPECT_EQ(mother.ChildCount(), 1);
}

TEST_F(BedsAndBirthsTest, ABirthSpeedUpgradeDuringACountdownTakesEffectFromTheNextBirth) {
    Mother& mother = MotherInBed(0);
    // With the default limit of two she would be finished after the second birth, and the third
    // and fourth countdowns checked below would never start.
    mother._childCount = 4;
    auto& zone = *level.Bed(0).GetGameObject().GetComponentInChildren<MotherBedInteractable>();
    zone._interactionTime = 3.0f;
    std::vector<float> lengths;
    // Records each countdown's length at its start, so lengths[i] belongs to the birth with index
    // i.
    auto onStarted = zone.Timer().Started().Subscribe([&](float time) { lengths.push_back(time); });
    Enter(0);
    level.Run(50);
    // The modification divides the time: 3.0 / 1.2 = 2.5 s, or 125 frames. The running countdown
    // keeps its 150 frames.
    zone.OnModificationUpdate(1.2f);
    // By the end of this run two births are done, after 150 and 125 frames, and the third
    // countdown is under way with 2.5 s.
    level.Run(150 + 125 + 10);
    ASSERT_GE(lengths.size(), 2u);
    EXPECT_FLOAT_EQ(lengths[0], 3.0f);
    EXPECT_FLOAT_EQ(lengths[1], 2.5f);
    EXPECT_EQ(mother.ChildCount(), 2);
    zone.OnModificationUpdate(1.3f);
    // Long enough for the third countdown to end and the fourth to start. Its length is 3.0 / 1.3,
    // so the second modification replaces the first and is not multiplied with it.
    level.Run(150);
    ASSERT_GE(lengths.size(), 4u);
    EXPECT_FLOAT_EQ(lengths[2], 2.5f) << "started before the second upgrade";
    EXPECT_NEAR(lengths[3], 3.0f / 1.3f, 1e-5f);
}

TEST_F(BedsAndBirthsTest, TwoMothersWalkingToOneBedTheFirstTakesItTheOtherChoosesAgainWhereSheStands) {
    // Bed 1 is taken, so both choose bed 0; bed 1 frees up while they walk.
    level.UnlockBed();
    Mother& holder = level.MakeMother(level.BedZone(1));
    // Laid in directly, without a walk, so that bed 1 is already taken when the other two choose.
    level.Bed(1).Accept(holder);
    Mother& near = level.MakeMother(level.Bed(0).GetTransform().Position() + Vec3{-2.0f, 0.0f, -2.0f});
    // About 12 units from the bed against less than 3 for the other mother, so the order of
    // arrival is settled.
    Mother& far = level.MakeMother(level.Bed(0).GetTransform().Position() + Vec3{-9.0f, 0.0f, -8.0f});
    auto& nearTaker = HospitalTestLevel::Part<TakeFreeBed>(near);
    auto& farTaker = HospitalTestLevel::Part<TakeFreeBed>(far);
    nearTaker.Take(*level.bedList);
    farTaker.Take(*level.bedList);
    auto* farAgent = far.GetComponent<Engine::NavAgent>();
    EXPECT_LT(glm::distance(farAgent->Destination(), level.Bed(0).GetTransform().Position()), 1e-4f);
    // Both are under way to bed 0 before bed 1 becomes free; freed any earlier, it could have been
    // chosen at the start.
    level.Run(5);
    level.Bed(1).Free();
    level.world.Destroy(holder.GetGameObject());

    level.RunUntil([&] { return nearTaker.OccupiedBed() != nullptr; }, 500);
    ASSERT_EQ(nearTaker.OccupiedBed(), &level.Bed(0));
    // Read before the next frame, in which she chooses again and a new path is laid from this
    // point.
    const Vec3 whereSheWas = far.GetTransform().Position();
    level.Run(1);
    EXPECT_LT(glm::distance(farAgent->Destination(), level.Bed(1).GetTransform().Position()), 1e-4f)
        << "she chooses again as soon as the bed is taken";
    EXPECT_LT(glm::distance(farAgent->Corners().front(), whereSheWas), 0.2f) << "from where she stands";
    level.RunUntil([&] { return farTaker.OccupiedBed() != nullptr; }, 800);
    EXPECT_EQ(farTaker.OccupiedBed(), &level.Bed(1));
}

}  // namespace
}  // namespace HospitalTesting
