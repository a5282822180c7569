// Walking a mother to a point: the arrival rule, the stored action, the speed rate.
#include <gtest/gtest.h>

#include "engine/nav/NavTestWorld.h"
#include "hospital/AIMovement.h"

namespace {

using Engine::Vec3;
using Engine::Testing::NavTestWorld;
using Engine::Testing::OneFloor;

// Plain pointers to two components of one object, which belongs to the fixture's world; they own
// nothing.
struct Walker {
    Engine::NavAgent* agent = nullptr;
    AIMovement* movement = nullptr;
};

class AIMovementTest : public ::testing::Test {
protected:
    // The default argument lets gtest construct the fixture without arguments, while a derived
    // fixture can pass another mesh.
    explicit AIMovementTest(const Engine::NavMeshInput& input = OneFloor()) : nav(input) {}

    Walker AddMother(const Vec3& position, float stoppingDistance = 0.0f) {
        // Covers the whole assembly: the position, both agent fields and both components are in
        // place before the scope closes on return.
        Engine::World::BuildScope scope(nav.world);
        Engine::GameObject& object = nav.world.CreateObject("Mother");
        object.GetTransform().SetPosition(position);
        Walker walker;
        walker.agent = &object.AddComponent<Engine::NavAgent>();
        walker.agent->_stoppingDistance = stoppingDistance;
        // From rest to the base speed of 5 takes 5 / 50 = 0.1 s, so the tests can expect full
        // speed after a short run of frames.
        walker.agent->_acceleration = 50.0f;
        walker.movement = &object.AddComponent<AIMovement>();
        return walker;
    }

    // Frames until the movement has arrived (at most `maxFrames`); the frames run.
    int UntilCompleted(const AIMovement& movement, int maxFrames = 600) {
        // Also returns when maxFrames run out, so a return alone does not prove an arrival; check
        // Completed() where it matters.
        return nav.FramesUntil([&] { return movement.Completed(); }, maxFrames);
    }

    NavTestWorld nav;
};

TEST_F(AIMovementTest, CreationLeavesItIdleWithTheAgentAtFullBaseSpeed) {
    const Walker w = AddMother({0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(w.movement->IsEnabled()) << "no arrival check before a Move";
    EXPECT_FALSE(w.movement->Completed());
    EXPECT_FLOAT_EQ(w.agent->Speed(), 5.0f);
    EXPECT_FLOAT_EQ(w.movement->NormalizedSpeed(), 0.0f);
}

TEST_F(AIMovementTest, ArrivalRunsTheActionOnceThenMarksCompletedAndStopsTheCheck) {
    const Walker w = AddMother({-5.0f, 0.0f, 0.0f});
    int runs = 0;
    // Starts as true so that the check below also fails if the action never ran.
    bool completedInside = true;
    w.movement->Move({5.0f, 0.0f, 0.0f}).OnComplete([&] {
        ++runs;
        completedInside = w.movement->Completed();
    });
    EXPECT_TRUE(w.movement->IsEnabled());
    nav.Frames(20);
    // The walk is 10 units long, about 2 s at speed 5, so after 20 frames she is at full speed and
    // still far from the end.
    EXPECT_GT(w.movement->NormalizedSpeed(), 0.95f);
    EXPECT_FALSE(w.movement->Completed());

    UntilCompleted(*w.movement);
    EXPECT_TRUE(w.movement->Completed());
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(completedInside) << "the action runs before Completed is set";
    EXPECT_FALSE(w.movement->IsEnabled());
    EXPECT_NEAR(w.movement->GetTransform().Position().x, 5.0f, 1e-3f);
    // Further frames at the destination would show a second run of the action.
    nav.Frames(10);
    EXPECT_EQ(runs, 1);
    EXPECT_FLOAT_EQ(w.movement->NormalizedSpeed(), 0.0f);
}

TEST_F(AIMovementTest, UnreachableDestinationNeverArrivesAndKeepsChecking) {
    const Walker w = AddMother({0.0f, 0.0f, 0.0f});
    bool ran = false;
    w.movement->Move({100.0f, 0.0f, 0.0f}).OnComplete([&] { ran = true; });
    // Unlike the partial path at the end of this file, which does finish with an arrival, this
    // walk never completes.
    nav.Frames(300);
    EXPECT_FALSE(w.movement->Completed());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(w.movement->IsEnabled()) << "the arrival check keeps running every frame";
}

TEST_F(AIMovementTest, MoveToWhereSheStandsArrivesInTheFirstFrameEvenWithStoppingDistanceZero) {
    const Walker w = AddMother({2.0f, 0.0f, 2.0f});
    bool ran = false;
    // The distance left and the stopping distance are both 0, so an arrival rule that only asked
    // for less than the stopping distance would never hold here.
    w.movement->Move(w.movement->GetTransform().Position()).OnComplete([&] { ran = true; });
    nav.Frames(1);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(w.movement->Completed());
}

TEST_F(AIMovementTest, SecondMoveBeforeArrivalReplacesTheDestinationButKeepsTheAction) {
    const Walker w = AddMother({-5.0f, 0.0f, 0.0f});
    int runs = 0;
    // Neither coordinate of the second destination is 0, so an action that never ran fails the
    // checks as well.
    Vec3 whereItRan{0.0f};
    w.movement->Move({5.0f, 0.0f, 0.0f}).OnComplete([&] {
        ++runs;
        whereItRan = w.movement->GetTransform().Position();
    });
    nav.Frames(20);
    // No OnComplete follows this Move: the action stored with the first one must survive and run
    // at the new destination, not at x = 5.
    w.movement->Move({-5.0f, 0.0f, 5.0f});
    EXPECT_FALSE(w.movement->Completed());
    UntilCompleted(*w.movement);
    EXPECT_EQ(runs, 1);
    EXPECT_NEAR(whereItRan.x, -5.0f, 1e-3f);
    EXPECT_NEAR(whereItRan.z, 5.0f, 1e-3f);
}

TEST_F(AIMovementTest, OnCompleteAfterAnArrivalRunsAtTheNextArrival) {
    const Walker w = AddMother({0.0f, 0.0f, 0.0f});
    w.movement->Move({3.0f, 0.0f, 0.0f});
    UntilCompleted(*w.movement);
    bool ran = false;
    // Stored while idle, the action waits: only an arrival runs it, and without a Move there is
    // none.
    w.movement->OnComplete([&] { ran = true; });
    nav.Frames(5);
    EXPECT_FALSE(ran) << "nothing is moving";
    w.movement->Move({0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(w.movement->Completed()) << "a new Move clears Completed";
    UntilCompleted(*w.movement);
    EXPECT_TRUE(ran);
}

TEST_F(AIMovementTest, ActionStoringAnotherActionWhileRunningIsSafeAndTheNewOneIsCleared) {
    const Walker w = AddMother({0.0f, 0.0f, 0.0f});
    bool second = false;
    // The inner OnComplete replaces the stored action while that action is running, so the running
    // function must not be destroyed by it. Clearing happens after the action returns and
    // therefore removes the inner one too.
    w.movement->Move({2.0f, 0.0f, 0.0f}).OnComplete([&] { w.movement->OnComplete([&] { second = true; }); });
    UntilCompleted(*w.movement);
    // A second arrival is needed to show that the inner action is gone and not merely late.
    w.movement->Move({0.0f, 0.0f, 0.0f});
    UntilCompleted(*w.movement);
    EXPECT_FALSE(second) << "cleared after the first action had run";
}

TEST_F(AIMovementTest, SpeedRateAppliesAtOnceAlsoMidWalk) {
    const Walker w = AddMother({-8.0f, 0.0f, 0.0f});
    w.movement->Move({8.0f, 0.0f, 0.0f});
    nav.Frames(20);
    w.movement->OnModificationUpdate(1.3f);
    // The rate multiplies the base speed: 5 * 1.3 = 6.5, without waiting for a frame.
    EXPECT_FLOAT_EQ(w.agent->Speed(), 6.5f);
    nav.Frames(10);
    EXPECT_NEAR(glm::length(w.agent->Velocity()), 6.5f, 0.05f);
    // Normalized by the current speed, 6.5 / 6.5 = 1; dividing by the base speed would give 1.3.
    EXPECT_NEAR(w.movement->NormalizedSpeed(), 1.0f, 0.01f);
}

TEST_F(AIMovementTest, DisableSwitchesTheAgentOffAndEnablePutsHerBackOnTheMesh) {
    const Walker w = AddMother({0.0f, 0.0f, 0.0f});
    w.movement->Disable();
    EXPECT_FALSE(w.agent->IsEnabled());
    // Above the floor on purpose: with the agent off, nothing may pull her back down during the
    // next frames.
    w.movement->GetTransform().SetPosition({1.0f, 0.7f, 1.0f});  // lying in a bed
    nav.Frames(5);
    EXPECT_EQ(w.movement->GetTransform().Position(), (Vec3{1.0f, 0.7f, 1.0f}));
    w.movement->Enable();
    EXPECT_TRUE(w.agent->IsOnNavMesh());
    // Enable itself brings the height from 0.7 back to 0; no frame has run since.
    EXPECT_FLOAT_EQ(w.movement->GetTransform().Position().y, 0.0f);
    w.movement->Move({4.0f, 0.0f, 1.0f});
    UntilCompleted(*w.movement);
    EXPECT_TRUE(w.movement->Completed());
}

// Two floors, each 8 wide and centred at x -6 and 6, cover x from -10 to -2 and from 2 to 10. The
// gap of 4 between them makes a path across end at the edge of the first.
class AIMovementPartialPath : public AIMovementTest {
protected:
    static Engine::NavMeshInput TwoIslands() {
        Engine::NavMeshInput input;
        input.floors.push_back({Vec3{-6.0f, 0.0f, 0.0f}, Engine::Vec2{8.0f, 8.0f}});
        input.floors.push_back({Vec3{6.0f, 0.0f, 0.0f}, Engine::Vec2{8.0f, 8.0f}});
        return input;
    }
    // TwoIslands must be static, because it is called before the base class has been constructed.
    AIMovementPartialPath() : AIMovementTest(TwoIslands()) {}
};

TEST_F(AIMovementPartialPath, ArrivesWithinTheStoppingDistanceOfThePartialPathsEnd) {
    const Walker w = AddMother({-6.0f, 0.0f, 0.0f}, 0.3f);
    bool ran = false;
    w.movement->Move({6.0f, 0.0f, 0.0f}).OnComplete([&] { ran = true; });
    EXPECT_EQ(w.agent->PathStatus(), Engine::NavPathStatus::Partial);
    // Read before the walk, so that changes to the corners on the way do not matter. The path is
    // already there right after Move, without a frame in between.
    const Vec3 end = w.agent->Corners().back();
    UntilCompleted(*w.movement);
    EXPECT_TRUE(ran);
    EXPECT_LT(glm::distance(w.movement->GetTransform().Position(), end), 0.3f + 1e-4f);
    EXPECT_LT(w.movement->GetTransform().Position().x, -2.0f) << "still on her own island";
}

}  // namespace
