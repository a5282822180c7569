// The child table's zone: babies in diapers move onto the table and start waiting for their mothers.
#include "hospital/ChildTableInteractable.h"

#include <gtest/gtest.h>

#include <vector>

#include "hospital/ChildTable.h"
#include "HospitalTestScene.h"
#include "stacks/PlayerStackPresenter.h"
#include "stacks/StackTestScene.h"

namespace HospitalTesting {
namespace {

using Cradlewick::Model::StackableTypes;
using enum Cradlewick::Model::StackableType;
using StackTesting::MakeStack;
using StackTesting::TestStack;

const Engine::Vec3 kTable{0.0f, 0.0f, 0.0f};
const Engine::Vec3 kAway{30.0f, 0.0f, 0.0f};

class ChildTableTest : public testing::Test {
protected:
    ChildTableTest() {
        table.object->AddComponent<ChildTable>();
        zone = &MakeZone<ChildTableInteractable>(world, "TableZone", kTable, 0.2f, [&](ChildTableInteractable& z) {
            z._tableStack = table.presenter;
        });
        // The player starts 30 units from the zone, so a test can load its stack first and no
        // countdown begins until StandAtTable moves it over.
        player.object->GetTransform().SetPosition(kAway);
        subscriptions += zone->Timer().Started().Subscribe([this](float) { ++started; });
    }
    Child& Carry(bool diapers) {
        Child& child = diapers ? MakeBabyInDiapers(world) : MakeChild(world);
        player.presenter->AddToStack(&child);
        return child;
    }
    void StandAtTable() { player.object->GetTransform().SetPosition(kTable); }
    void Run(int frames) { world.RunFrames(frames, kFrame); }

    struct Waiting {
        Child* child;
        StackPresenter* stack;
    };

    // Both stacks are given pointers to these sets. Members are built in declaration order and
    // destroyed in reverse, so the sets must stay above table and player, and so must world, which
    // MakeStack takes.
    const StackableTypes diapered{{BabyInDiapers}};
    const StackableTypes carried{{Baby, BabyInDiapers}};
    Engine::World world;
    TestStack<StackPresenter> table = MakeStack(world, {.name = "table", .capacity = 2, .sets = {&diapered}});
    TestStack<PlayerStackPresenter> player = MakeStack<PlayerStackPresenter>(
        world, {.name = "player", .capacity = 4, .sets = {&carried}}, StackTesting::AddFootprint);
    ChildTableInteractable* zone = nullptr;
    int started = 0;
    // Declared last, hence destroyed first, while started and the world are still alive.
    Engine::Subscriptions subscriptions;
};

// Three babies in diapers and one plain baby fill the player's four places. The table takes two,
// so 4 - 2 = 2 stay behind, and the countdown starts twice, not a third time.
TEST_F(ChildTableTest, EachBabyInDiapersPutOnTheTableStartsWaitingThereUntilTheTableIsFull) {
    std::vector<Waiting> waiting;
    for (int i = 0; i < 3; ++i) {
        Child& child = Carry(true);
        subscriptions += child.StartWaitingMother.Subscribe([&waiting, this](Child* c, StackPresenter* stack) {
            // Checked inside the handler to pin the order: the child has to be on the stack before
            // the signal naming that stack goes out.
            EXPECT_TRUE(table.presenter->CanRemoveFromStack(BabyInDiapers)) << "on the table when it says so";
            waiting.push_back({c, stack});
        });
    }
    Carry(false);
    StandAtTable();
    Run(100);
    // Fatal on a mismatch, since waiting[0] and waiting[1] are indexed next.
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0].stack, table.presenter);
    EXPECT_EQ(waiting[1].stack, table.presenter);
    EXPECT_EQ(table.presenter->Count(), 2);
    EXPECT_EQ(player.presenter->Count(), 2) << "the player keeps the one the table has no room for, and the baby";
    EXPECT_EQ(started, 2) << "no countdown once the table is full";
}

// Unchanged counts alone would also fit a countdown that ended without a move; started at 0 shows
// that none began.
TEST_F(ChildTableTest, AStackWithoutBabiesInDiapersIsOfferedNothing) {
    Carry(false);
    Carry(false);
    StandAtTable();
    Run(100);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(player.presenter->Count(), 2);
    EXPECT_EQ(table.presenter->Count(), 0);
}

}  // namespace
}  // namespace HospitalTesting
