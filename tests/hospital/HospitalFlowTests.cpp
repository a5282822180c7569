// The whole road of a mother and her babies through the test hospital, driven by a scripted player.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "HospitalTestLevel.h"

namespace HospitalTesting {
namespace {

using enum Cradlewick::Model::StackableType;
using Frames = std::vector<std::int64_t>;

TEST(HospitalFlowTest, TheLevelSendsMothersOnlyToPointsOnTheMesh) {
    HospitalTestLevel level;
    EXPECT_TRUE(level.AllDestinationsOnMesh());
}

TEST(HospitalFlowTest, OneMotherFromSpawnToGoneWithHerTwoBabies) {
    HospitalTestLevel level({.beds = 1, .childCount = 2, .dollars = 3});
    Engine::World& world = level.world;

    // Spawned and queued.
    int queuedAtSpawn = -1;
    auto onSpawned = level.spawner->Spawned.Subscribe([&](Mother*) { queuedAtSpawn = level.waitZone->InQueueCount(); });
    level.RunUntil([&] { return !level.spawned.empty(); }, 200);
    ASSERT_EQ(level.spawned.size(), 1u);
    Mother& mother = *level.spawned[0];
    const Engine::Ref<Mother> motherRef = &mother;  // reads empty once she is gone
    EXPECT_EQ(queuedAtSpawn, 1);
    const Vec3 spawnPoint = mother.GetTransform().Position();
    EXPECT_LT(glm::distance(spawnPoint, level.settings.spawnPoints[0]), 0.05f);

    // Walks to the free bed and lies down.
    level.RunUntil([&] { return level.InBed(0) == &mother; }, 1000);
    ASSERT_EQ(level.InBed(0), &mother);
    EXPECT_EQ(level.waitZone->InQueueCount(), 0);

    // Two births onto the player's stack, one per interaction time.
    level.StandAt(level.BedZone(0));
    Frames births;
    level.RunUntil([&] {
        if (static_cast<int>(births.size()) < level.playerStack->Count()) births.push_back(world.FrameCount());
        return births.size() == 2;
    }, 200);
    ASSERT_EQ(births.size(), 2u);
    EXPECT_EQ(births[1] - births[0], 25);
    level.Run(60);
    EXPECT_EQ(mother.ChildCount(), 2) << "no more than she can bear";

    // Through the conveyor: one baby in diapers per 2.5 s.
    level.StandAt(HospitalLevelLayout::ConveyorInput());
    Frames done;
    level.RunUntil([&] {
        if (static_cast<int>(done.size()) < level.endStack->Count()) done.push_back(world.FrameCount());
        return done.size() == 2;
    }, 600);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_GE(done[1] - done[0], 125);
    EXPECT_LE(done[1] - done[0], 126);
    EXPECT_EQ(level.playerStack->Count(), 0);
    level.StandAt(HospitalLevelLayout::ConveyorOutput());
    level.RunUntil([&] { return level.playerStack->Count() == 2; }, 100);
    EXPECT_FALSE(level.playerStack->CanRemoveFromStack(Baby));

    // Onto the child table: with the second one down she gets up, and her bed is free in that step.
    int freeWhenLeaving = -1;
    std::int64_t leftAt = -1;
    auto onRemoved = level.spawner->Removed.Subscribe([&](Mother* m) {
        EXPECT_EQ(m, &mother);
        freeWhenLeaving = level.Bed(0).IsFree();
        leftAt = world.FrameCount();
    });
    level.StandAt(HospitalLevelLayout::Table());
    level.RunUntil([&] { return leftAt >= 0; }, 100);
    EXPECT_EQ(freeWhenLeaving, 1);
    EXPECT_EQ(level.tableStack->Count(), 2);
    level.StandAway();

    // She collects exactly her two, pays three notes in three frames and walks back out.
    auto& container = HospitalTestLevel::Part<MotherChildContainer>(mother);
    std::vector<int> notesPerFrame;
    Vec3 lastSeen = mother.GetTransform().Position();
    level.RunUntil([&] {
        if (!static_cast<bool>(motherRef)) return true;
        lastSeen = mother.GetTransform().Position();
        if (level.moneyZone->Dollars() > 0) notesPerFrame.push_back(level.moneyZone->Dollars());
        return false;
    }, 3000);
    EXPECT_FALSE(static_cast<bool>(motherRef));
    ASSERT_GE(notesPerFrame.size(), 3u);
    EXPECT_EQ((std::vector<int>(notesPerFrame.begin(), notesPerFrame.begin() + 3)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(level.moneyZone->Dollars(), 3);
    EXPECT_EQ(level.tableStack->Count(), 0);
    EXPECT_LT(glm::distance(lastSeen, spawnPoint), level.settings.stoppingDistance + 0.05f);
    (void)container;

    // Meanwhile the next mother has come for the free bed.
    EXPECT_EQ(level.spawned.size(), 2u);
}

TEST(HospitalFlowTest, AScriptedPlayerKeepsABusyHospitalGoing) {
    HospitalTestLevel level({.seed = 7, .beds = 6, .childCount = 2, .dollars = 2});
    auto& carrier = level.world.CreateObject("Carrier").AddComponent<ScriptedCarrier>();
    carrier.level = &level;
    int gone = 0;
    bool countsHeld = true;
    for (int frame = 0; frame < 200 * 50; ++frame) {
        level.Run(1);
        int lying = 0;
        for (int i = 0; i < level.bedList->Count(); ++i) lying += level.InBed(i) != nullptr;
        countsHeld = countsHeld && lying <= level.waitZone->MotherInProcess() &&
                     level.waitZone->MotherInProcess() <= level.waitZone->BedCount() &&
                     level.waitZone->InQueueCount() <= level.waitZone->Capacity();
    }
    for (const auto& mother : level.spawned) gone += !mother;
    EXPECT_TRUE(countsHeld);
    EXPECT_GE(gone, 10);
    EXPECT_GE(carrier.rounds, 5);
    EXPECT_GE(level.moneyZone->Dollars(), 2 * gone) << "every mother gone has paid in full";
}

}  // namespace
}  // namespace HospitalTesting
