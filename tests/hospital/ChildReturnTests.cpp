// Children's return and the mother's departure: she gets up once every child she has borne waits at a
// table, collects exactly her own, pays her notes one per frame into the money zone and walks out.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "HospitalTestLevel.h"

namespace HospitalTesting {
namespace {

using enum Cradlewick::Model::StackableType;

class ChildReturnTest : public testing::Test {
protected:
    explicit ChildReturnTest(HospitalLevelSettings settings = {.beds = 3, .childCount = 2, .dollars = 5, .spawning = false})
        : level(settings) {
        level.Run(1);
    }

    // A mother lying in one of the free beds (chosen at random).
    Mother& MotherInBed() {
        Mother& mother = level.MakeMother(level.BedZone(0) + Vec3{0.0f, 0.0f, -1.0f});
        const Engine::Ref<Mother> motherRef = &mother;  // reads empty once she is gone
        auto& taker = HospitalTestLevel::Part<TakeFreeBed>(mother);
        taker.Take(*level.bedList);
        level.RunUntil([&] { return taker.OccupiedBed() != nullptr; }, 800);
        return mother;
    }
    // A birth taken straight to `table` in diapers, as the player would carry it there.
    Child& BornAndOnTable(Mother& mother, StackPresenter& table) {
        Child& child = mother.CreateChild();
        child.Transformate();
        table.AddToStack(&child);
        child.WaitMother(table);
        return child;
    }
    StackPresenter& SecondTable() {
        StackPresenter& table = MakePile(level.world, "SecondTable", Vec3{-3.0f, 0.0f, -9.0f}, 10, DiaperedTypes());
        table.GetGameObject().AddComponent<ChildTable>();
        return table;
    }
    // Tables' stack positions she walks to, in order.
    std::vector<Vec3> Destinations(Mother& mother, int frames, std::size_t stopAfter) {
        std::vector<Vec3> seen;
        const Engine::Ref<Mother> motherRef = &mother;
        auto* agent = mother.GetComponent<Engine::NavAgent>();
        for (int i = 0; i < frames && static_cast<bool>(motherRef); ++i) {
            level.Run(1);
            if (!static_cast<bool>(motherRef)) break;
            if (agent->IsEnabled() && agent->HasPath() && (seen.empty() || glm::distance(seen.back(), agent->Destination()) > 1e-4f))
                seen.push_back(agent->Destination());
            if (seen.size() == stopAfter) break;
        }
        return seen;
    }

    HospitalTestLevel level;
};

TEST_F(ChildReturnTest, SheLeavesWithTheChildrenBorneSoFarAndPaysInFull) {
    Mother& mother = MotherInBed();
    const Engine::Ref<Mother> motherRef = &mother;  // reads empty once she is gone
    MotherBed& bed = *HospitalTestLevel::Part<TakeFreeBed>(mother).OccupiedBed();
    int allWaiting = 0;
    auto onAll = HospitalTestLevel::Part<ChildObserver>(mother).AllChildsWaiting.Subscribe([&] { ++allWaiting; });
    int freed = 0;
    auto onFreed = mother.FreeBed.Subscribe([&](Mother* m) {
        EXPECT_EQ(m, &mother);
        EXPECT_TRUE(bed.IsFree()) << "the bed is free before FreeBed is raised";
        ++freed;
    });
    Child& only = BornAndOnTable(mother, *level.tableStack);
    const Engine::Ref<Child> onlyRef = &only;
    EXPECT_EQ(allWaiting, 1) << "one of two borne, and that one waits";
    EXPECT_EQ(freed, 1);
    EXPECT_TRUE(bed.IsFree()) << "free in the same step";
    EXPECT_TRUE(mother.CanBirth()) << "her second birth never happens";

    level.RunUntil([&] { return !static_cast<bool>(motherRef); }, 3000);
    EXPECT_FALSE(static_cast<bool>(motherRef));
    EXPECT_FALSE(onlyRef) << "gone with her";
    EXPECT_EQ(level.moneyZone->Dollars(), 5);
    EXPECT_EQ(level.tableStack->Count(), 0);
}

TEST_F(ChildReturnTest, SheFetchesChildrenOnTwoTablesInTheOrderTheyArrivedAndPilesThem) {
    StackPresenter& second = SecondTable();
    Mother& mother = MotherInBed();
    const Engine::Ref<Mother> motherRef = &mother;  // reads empty once she is gone
    mother._childCount = 3;
    Child& first = mother.CreateChild();
    Child& secondChild = mother.CreateChild();
    Child& third = mother.CreateChild();
    for (Child* c : {&first, &secondChild, &third}) c->Transformate();
    // Arrival order: the second child on the far table, then the first and third on the level's table.
    second.AddToStack(&secondChild);
    secondChild.WaitMother(second);
    level.tableStack->AddToStack(&first);
    first.WaitMother(*level.tableStack);
    level.tableStack->AddToStack(&third);
    third.WaitMother(*level.tableStack);

    auto& container = HospitalTestLevel::Part<MotherChildContainer>(mother);
    const std::vector<Vec3> walks = Destinations(mother, 1500, 3);
    ASSERT_GE(walks.size(), 3u);
    EXPECT_LT(glm::distance(walks[0], second.GetTransform().Position()), 1e-4f);
    EXPECT_LT(glm::distance(walks[1], level.tableStack->GetTransform().Position()), 1e-4f);
    // Her third walk goes to the table she already stands at (it arrives at once), then to pay.
    EXPECT_LT(glm::distance(walks[2], HospitalLevelLayout::MoneyZone()), 1e-4f);
    level.Run(20);  // the last child's move into her arms
    ASSERT_TRUE(static_cast<bool>(motherRef));
    EXPECT_EQ(container.Count(), 3);
    EXPECT_EQ(first.GetTransform().Parent(), &container.GetTransform());
    const float expected = 2.0f * (third.GetTransform().LocalScale().y + container._space);
    EXPECT_NEAR(third.GetTransform().LocalPosition().y, expected, 1e-4f) << "the third taken sits two places up";
    EXPECT_FLOAT_EQ(mother.GetGameObject().GetComponentInChildren<Engine::Animator>()->GetLayerWeight(1), 1.0f);
}

TEST_F(ChildReturnTest, MothersSharingATableEachTakeExactlyTheirOwn) {
    Mother& a = MotherInBed();
    Mother& b = MotherInBed();
    MotherBed* aBed = HospitalTestLevel::Part<TakeFreeBed>(a).OccupiedBed();
    MotherBed* bBed = HospitalTestLevel::Part<TakeFreeBed>(b).OccupiedBed();
    Child& a1 = a.CreateChild();
    Child& a2 = a.CreateChild();
    a1.Transformate();
    a2.Transformate();
    level.tableStack->AddToStack(&a1);
    a1.WaitMother(*level.tableStack);
    Child& b1 = BornAndOnTable(b, *level.tableStack);
    EXPECT_EQ(HospitalTestLevel::Part<TakeFreeBed>(a).OccupiedBed(), aBed) << "one of her two still missing";
    EXPECT_TRUE(bBed->IsFree());

    auto& bContainer = HospitalTestLevel::Part<MotherChildContainer>(b);
    level.RunUntil([&] { return bContainer.Count() == 1; }, 1500);
    EXPECT_EQ(b1.GetTransform().Parent(), &bContainer.GetTransform());
    EXPECT_EQ(level.tableStack->Count(), 1);
    EXPECT_TRUE(level.tableStack->CanRemoveFromStack(BabyInDiapers)) << "a's child stays on the table";

    level.tableStack->AddToStack(&a2);
    a2.WaitMother(*level.tableStack);
    auto& aContainer = HospitalTestLevel::Part<MotherChildContainer>(a);
    level.RunUntil([&] { return aContainer.Count() == 2; }, 1500);
    EXPECT_EQ(a1.GetTransform().Parent(), &aContainer.GetTransform());
    EXPECT_EQ(a2.GetTransform().Parent(), &aContainer.GetTransform());
    EXPECT_EQ(bContainer.Count(), 1);
    EXPECT_EQ(level.tableStack->Count(), 0);
}

class PaymentTest : public ChildReturnTest {
protected:
    // A mother sent from the spawn point to pay; returns the frame of her first note.
    std::int64_t SendToPay(Mother& mother) {
        level.Run(1);  // her start step records where she stands
        HospitalTestLevel::Part<GoToExit>(mother).Start(*level.moneyZone);
        level.RunUntil([&] { return level.moneyZone->Dollars() > 0; }, 1000);
        return level.world.FrameCount();
    }
};

TEST_F(PaymentTest, FiveNotesInFiveConsecutiveFramesThenSheWalksOutOnTheSixthAndIsRemovedAtHerStart) {
    Mother& mother = level.MakeMother(HospitalLevelLayout::Away());
    const Engine::Ref<Mother> motherRef = &mother;  // reads empty once she is gone
    const Vec3 start = HospitalLevelLayout::Away();
    const std::int64_t first = SendToPay(mother);
    auto* agent = mother.GetComponent<Engine::NavAgent>();
    std::vector<int> notes{level.moneyZone->Dollars()};
    std::int64_t walkOut = -1;
    for (int i = 0; i < 8; ++i) {
        level.Run(1);
        notes.push_back(level.moneyZone->Dollars());
        if (walkOut < 0 && glm::distance(agent->Destination(), start) < 0.5f) walkOut = level.world.FrameCount();
    }
    EXPECT_EQ(notes, (std::vector<int>{1, 2, 3, 4, 5, 5, 5, 5, 5}));
    EXPECT_EQ(walkOut, first + 5);
    EXPECT_TRUE(static_cast<bool>(motherRef));
    level.RunUntil([&] { return !static_cast<bool>(motherRef); }, 2000);
    EXPECT_FALSE(static_cast<bool>(motherRef));
}

TEST_F(PaymentTest, AMotherWhoPaysNothingWalksOutAllTheSame) {
    Mother& mother = level.MakeMother(HospitalLevelLayout::Away());
    const Engine::Ref<Mother> motherRef = &mother;  // reads empty once she is gone
    HospitalTestLevel::Part<MotherPayer>(mother)._dollars = 0;
    level.Run(1);
    HospitalTestLevel::Part<GoToExit>(mother).Start(*level.moneyZone);
    level.RunUntil([&] { return !static_cast<bool>(motherRef); }, 4000);
    EXPECT_FALSE(static_cast<bool>(motherRef));
    EXPECT_EQ(level.moneyZone->Dollars(), 0);
}

}  // namespace
}  // namespace HospitalTesting
