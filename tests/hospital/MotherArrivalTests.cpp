// Mothers' arrival: the wait zone's capacity, the spawner's admission rule, and dispatch in queue order.
#include <gtest/gtest.h>

#include <vector>

#include "HospitalTestLevel.h"

namespace HospitalTesting {
namespace {

// Distance on the ground plane only: y is left out, so a difference in height cannot make two
// mothers look further apart than they stand.
float Across(const Vec3& a, const Vec3& b) { return glm::length(Engine::Vec2{a.x - b.x, a.z - b.z}); }

struct CapacityCase {
    int beds;
    int capacity;
};

class WaitZoneCapacity : public testing::TestWithParam<CapacityCase> {};

// Capacity is the bed count divided by three in whole numbers, then capped at 5: 5 beds give 1, 14
// give 4, and 18 give 5 rather than 6. No frame is run between unlocking and checking, so the zone
// has to update its counts within UnlockBed itself.
TEST_P(WaitZoneCapacity, IsAThirdOfTheBedsAtMostFive) {
    HospitalTestLevel level({.beds = 0, .spawning = false});
    for (int i = 0; i < GetParam().beds; ++i) level.UnlockBed();
    EXPECT_EQ(level.waitZone->BedCount(), GetParam().beds) << "at once, on unlocking";
    EXPECT_EQ(level.waitZone->Capacity(), GetParam().capacity);
}

// The cases sit in pairs around each step, the last bed count before it and the first one on it (2
// and 3, 5 and 6, and so on); 18 is there for the cap.
INSTANTIATE_TEST_SUITE_P(Beds, WaitZoneCapacity,
                         testing::Values(CapacityCase{0, 0}, CapacityCase{2, 0}, CapacityCase{3, 1}, CapacityCase{5, 1},
                                         CapacityCase{6, 2}, CapacityCase{8, 2}, CapacityCase{9, 3}, CapacityCase{11, 3},
                                         CapacityCase{12, 4}, CapacityCase{14, 4}, CapacityCase{15, 5},
                                         CapacityCase{18, 5}));

TEST(MotherArrivalTest, WithNoBedNoMotherIsSpawned) {
    HospitalTestLevel level({.beds = 0});
    level.Run(500);
    EXPECT_TRUE(level.spawned.empty());
    EXPECT_EQ(level.waitZone->MotherInProcess(), 0);
}

// One bed gives a queue capacity of 0, so a second mother may come only when the bed is given up.
// Both waits are measured on the world's clock, the first from the start of the level and the
// second from the moment Removed is raised.
TEST(MotherArrivalTest, WithOneBedTheNextMotherComesHalfASecondToTwoSecondsAfterTheFirstHasLeftHerBed) {
    HospitalTestLevel level({.beds = 1});
    std::vector<double> spawnTimes;
    auto onSpawned = level.spawner->Spawned.Subscribe([&](Mother*) { spawnTimes.push_back(level.world.Time()); });
    level.RunUntil([&] { return !level.spawned.empty(); }, 200);
    ASSERT_EQ(spawnTimes.size(), 1u);
    EXPECT_GE(spawnTimes[0], 0.5 - 1e-6);
    // A spawn can only happen on a frame, so the longest wait of 2 s may run over by one 0.02 s
    // step; the 1e-6 absorbs rounding.
    EXPECT_LE(spawnTimes[0], 2.0 + 0.02 + 1e-6);
    Mother& first = *level.spawned[0];
    level.Run(2);
    EXPECT_EQ(level.waitZone->InQueueCount(), 0) << "dispatched at once";
    EXPECT_EQ(level.waitZone->MotherInProcess(), 1);
    // 600 frames are 12 s, six times the longest wait, so a spawner that ignored the occupied bed
    // would have shown itself.
    level.Run(600);
    EXPECT_EQ(spawnTimes.size(), 1u) << "one bed, one mother until she has left it";
    ASSERT_NE(level.InBed(0), nullptr);

    // Her child waits at the table: she gets up.
    std::vector<Mother*> removed;
    double leftBed = 0.0;
    auto onRemoved = level.spawner->Removed.Subscribe([&](Mother* m) {
        removed.push_back(m);
        leftBed = level.world.Time();
    });
    // The child is put on the table by hand and told to wait, with no player or conveyor involved.
    // WaitMother sets off the whole departure before it returns, which is why the checks below run
    // without a frame in between.
    Child& child = first.CreateChild();
    child.Transformate();
    level.tableStack->AddToStack(&child);
    child.WaitMother(*level.tableStack);
    EXPECT_EQ(removed, (std::vector<Mother*>{&first}));
    EXPECT_TRUE(level.Bed(0).IsFree());
    EXPECT_EQ(level.spawner->MotherCount(), 0);
    EXPECT_EQ(level.waitZone->MotherInProcess(), 0);

    level.RunUntil([&] { return spawnTimes.size() == 2; }, 200);
    ASSERT_EQ(spawnTimes.size(), 2u);
    EXPECT_GE(spawnTimes[1] - leftBed, 0.5 - 1e-6);
    // Two frames of slack here, against one for the first spawn.
    EXPECT_LE(spawnTimes[1] - leftBed, 2.0 + 0.04 + 1e-6);
    // Removed takes her out of the spawner's count but does not destroy her: the reference still
    // reads as set.
    EXPECT_TRUE(level.spawned[0]) << "she is still collecting, paying and leaving";
}

// Three beds give a capacity of 3 / 3 = 1, so spawning stops at 3 + 1 = 4. No child is delivered
// during the 30 s, hence no bed is given up and the numbers stay put.
TEST(MotherArrivalTest, WithThreeBedsThreeGoToBedAndOneMoreWaitsInTheQueue) {
    HospitalTestLevel level({.beds = 3});
    level.Run(30 * 50);
    EXPECT_EQ(level.spawned.size(), 4u);
    EXPECT_EQ(level.waitZone->MotherInProcess(), 3);
    EXPECT_EQ(level.waitZone->InQueueCount(), 1);
    int lying = 0;
    for (int i = 0; i < 3; ++i) lying += level.InBed(i) != nullptr;
    EXPECT_EQ(lying, 3);
}

// A mother destroyed before she has left her bed gives her bed back and stops counting for the spawner.
enum class DestroyedWhile { WalkingToHerBed, LyingInHerBed };

class DestroyedMother : public testing::TestWithParam<DestroyedWhile> {};

// MotherInProcess turns 1 on dispatch, before she reaches the bed, so both cases begin from there
// and differ only in how far she gets. The bed, the process count and the spawner's count must all
// be released by her destruction, or the single bed would stay blocked and no second mother would
// come.
TEST_P(DestroyedMother, GivesHerBedBackAndTheSpawnerBringsTheNext) {
    HospitalTestLevel level({.beds = 1});
    level.RunUntil([&] { return level.waitZone->MotherInProcess() == 1; }, 200);
    ASSERT_EQ(level.spawned.size(), 1u);
    Mother& first = *level.spawned[0];
    if (GetParam() == DestroyedWhile::WalkingToHerBed) {
        // Five frames in she is still on her way; the assertion below keeps this case from turning
        // into the other one unnoticed.
        level.Run(5);
        ASSERT_EQ(level.InBed(0), nullptr);
    } else {
        level.RunUntil([&] { return level.InBed(0) != nullptr; }, 600);
        ASSERT_EQ(level.InBed(0), &first);
    }

    level.world.Destroy(first.GetGameObject());
    level.Run(1);
    EXPECT_TRUE(level.Bed(0).IsFree());
    EXPECT_EQ(level.waitZone->MotherInProcess(), 0);
    EXPECT_EQ(level.spawner->MotherCount(), 0);

    level.RunUntil([&] { return level.InBed(0) != nullptr; }, 800);
    ASSERT_EQ(level.spawned.size(), 2u);
    EXPECT_EQ(level.InBed(0), level.spawned[1].Get());
    EXPECT_EQ(level.waitZone->MotherInProcess(), 1);
    EXPECT_EQ(level.spawner->MotherCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Mother, DestroyedMother,
                         testing::Values(DestroyedWhile::WalkingToHerBed, DestroyedWhile::LyingInHerBed),
                         [](const testing::TestParamInfo<DestroyedWhile>& info) {
                             return info.param == DestroyedWhile::WalkingToHerBed ? "WalkingToHerBed" : "LyingInHerBed";
                         });

TEST(MotherArrivalTest, AMotherDestroyedInTheQueueLeavesHerPlaceToTheNext) {
    HospitalTestLevel level({.beds = 3});
    level.RunUntil([&] { return level.waitZone->InQueueCount() == 1 && level.waitZone->MotherInProcess() == 3; },
                   30 * 50);
    ASSERT_EQ(level.spawned.size(), 4u);

    // Three are in process and one is queued, and the fourth spawned is taken to be the queued
    // one. With her gone the queue is at 0 of 1, so the spawner may bring a fifth, while the three
    // in process are untouched.
    level.world.Destroy(level.spawned[3]->GetGameObject());
    level.Run(1);
    EXPECT_EQ(level.waitZone->InQueueCount(), 0);
    level.RunUntil([&] { return level.spawned.size() == 5; }, 200);
    ASSERT_EQ(level.spawned.size(), 5u);
    EXPECT_TRUE(level.waitZone->IsQueued(HospitalTestLevel::Part<MotherBehaviour>(*level.spawned[4])));
    EXPECT_EQ(level.waitZone->InQueueCount(), 1);
    EXPECT_EQ(level.waitZone->MotherInProcess(), 3);
}

// Add takes all four although the capacity is 0 without beds: the capacity does not limit direct
// calls to Add.
TEST(MotherArrivalTest, MothersAreDispatchedStrictlyInQueueOrderOneBedAtATime) {
    HospitalTestLevel level({.beds = 0, .spawning = false});
    std::vector<Mother*> queued;
    for (int i = 0; i < 4; ++i) {
        Mother& mother = level.MakeMother({-12.0f, 0.0f, -3.0f + 2.0f * static_cast<float>(i)});
        level.waitZone->Add(HospitalTestLevel::Part<MotherBehaviour>(mother));
        queued.push_back(&mother);
    }
    EXPECT_EQ(level.waitZone->InQueueCount(), 4);
    level.Run(100);
    // Walking to a bed, or lying in one.
    const auto goingToBed = [&](Mother* mother) {
        const auto* agent = mother->GetComponent<Engine::NavAgent>();
        // A disabled agent is read as lying in bed; a mother still walking is recognised by her
        // destination instead.
        if (!agent->IsEnabled()) return true;
        for (const auto& bed : level.bedList->MotherBeds())
            if (glm::distance(agent->Destination(), bed->GetTransform().Position()) < 1e-3f) return true;
        return false;
    };
    for (int bed = 0; bed < 4; ++bed) {
        level.UnlockBed();
        EXPECT_EQ(level.waitZone->BedCount(), bed + 1);
        level.Run(1);
        // After bed n is unlocked, exactly mothers 0 to n have been sent. With bed = 1, mothers 0
        // and 1 are going, 2 and 3 are not, and 3 - 1 = 2 remain queued.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(goingToBed(queued[i]), i <= bed) << "bed " << bed << ", mother " << i;
        EXPECT_EQ(level.waitZone->InQueueCount(), 3 - bed);
        level.Run(50);
    }
}

// The queue is a line from the wait point, one step a place: mothers stand apart instead of on one
// spot, and move one place up when the head goes to a bed.
TEST(MotherArrivalTest, QueuedMothersStandInALineOfPlacesAndMoveUpWhenTheHeadLeaves) {
    HospitalTestLevel level({.beds = 0, .spawning = false});
    const float diameter = 2.0f * Cradlewick::Level::MotherData{}.radius;
    std::vector<Mother*> queued;
    for (int i = 0; i < 5; ++i) {
        Mother& mother = level.MakeMother({-12.0f, 0.0f, -3.0f + 1.5f * static_cast<float>(i)});
        level.waitZone->Add(HospitalTestLevel::Part<MotherBehaviour>(mother));
        queued.push_back(&mother);
    }
    const auto destination = [](Mother* mother) { return mother->GetComponent<Engine::NavAgent>()->Destination(); };
    // Checked before any frame runs, so Add itself must have set the destination.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(destination(queued[i]), level.waitZone->Place(i)) << i;
    EXPECT_EQ(level.waitZone->Place(0), HospitalLevelLayout::WaitPoint());
    EXPECT_GE(glm::length(level.waitZone->_queueStep), diameter + 0.2f);

    level.Run(300);
    // Each pair is compared once, since j stays below i: ten pairs for five mothers. The 0.02
    // allows for small errors in where they come to rest.
    for (std::size_t i = 0; i < queued.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(Across(queued[i]->GetTransform().Position(), queued[j]->GetTransform().Position()), diameter - 0.02f)
                << i << " and " << j;

    level.UnlockBed();
    level.RunUntil([&] { return level.waitZone->InQueueCount() == 4; }, 100);
    ASSERT_EQ(level.waitZone->InQueueCount(), 4);
    // Starts at 1 because mother 0 has left for the bed; the one who was at place 3 now heads for
    // place 2.
    for (int i = 1; i < 5; ++i) EXPECT_EQ(destination(queued[i]), level.waitZone->Place(i - 1)) << i;
}

// A mother destroyed in the middle of the queue leaves a gap; the next one queued must not be sent to
// the place of a mother still standing behind that gap.
TEST(MotherArrivalTest, AMotherQueuedAfterOneDestroyedInTheQueueTakesAPlaceOfHerOwn) {
    HospitalTestLevel level({.beds = 0, .spawning = false});
    std::vector<Mother*> queued;
    // Start points are spaced by the number queued so far. After the destruction queued[1] points
    // to a mother who is gone, so it must not be read again.
    const auto queue = [&] {
        Mother& mother = level.MakeMother({-12.0f, 0.0f, -3.0f + 1.5f * static_cast<float>(queued.size())});
        level.waitZone->Add(HospitalTestLevel::Part<MotherBehaviour>(mother));
        queued.push_back(&mother);
    };
    for (int i = 0; i < 3; ++i) queue();
    level.Run(10);
    level.world.Destroy(queued[1]->GetGameObject());
    level.Run(1);
    queue();
    const auto destination = [](Mother* mother) { return mother->GetComponent<Engine::NavAgent>()->Destination(); };
    // Only the head's place is fixed; the other two need merely differ from it and from each
    // other, so the test holds whether or not the queue closes the gap.
    EXPECT_EQ(destination(queued[0]), level.waitZone->Place(0));
    EXPECT_NE(destination(queued[2]), destination(queued[0]));
    EXPECT_NE(destination(queued[3]), destination(queued[2]));
    EXPECT_NE(destination(queued[3]), destination(queued[0]));
}

TEST(MotherArrivalTest, SpawnedMothersAreMadeUnderTheSpawnerAtASpawnPointUnturned) {
    HospitalTestLevel level({.beds = 2, .spawnPoints = {Vec3{-13.0f, 0.0f, 5.0f}, Vec3{-13.0f, 0.0f, -5.0f}}});
    std::vector<Vec3> at;
    // Parent, rotation and position are read inside the handler, at the moment of spawning, before
    // she has walked anywhere.
    auto onSpawned = level.spawner->Spawned.Subscribe([&](Mother* mother) {
        EXPECT_EQ(mother->GetTransform().Parent(), &level.spawner->GetTransform());
        EXPECT_EQ(mother->GetTransform().Rotation(), Engine::kIdentityRotation);
        at.push_back(mother->GetTransform().Position());
    });
    level.RunUntil([&] { return at.size() == 2; }, 500);
    ASSERT_EQ(at.size(), 2u);
    // Either point passes, z = 5 or z = -5 at x = -13, because the test does not fix which one is
    // picked.
    for (const Vec3& p : at) EXPECT_TRUE(std::abs(std::abs(p.z) - 5.0f) < 1e-4f && std::abs(p.x + 13.0f) < 1e-4f);
}

}  // namespace
}  // namespace HospitalTesting
