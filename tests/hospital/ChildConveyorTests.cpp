// The diaper conveyor: one baby at a time through the box, the end stack's room, and its two zones.
#include "hospital/ChildConveyor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hospital/ConveyorInputInteractable.h"
#include "hospital/ConveyorOutputInteractable.h"
#include "HospitalTestScene.h"
#include "stacks/PlayerStackPresenter.h"
#include "stacks/StackTestScene.h"

namespace HospitalTesting {
namespace {

using Cradlewick::Model::StackableTypes;
using enum Cradlewick::Model::StackableType;
using StackTesting::MakeStack;
using StackTesting::TestStack;

// 2.5 s at 0.02 s a frame.
constexpr int kProcessFrames = 125;
// The places lie along the x axis: input at 0, the box at 3, output at 6. The spot at 30 keeps a
// player's stack out of both zones until a test moves it.
const Engine::Vec3 kInput{0.0f, 0.0f, 0.0f};
const Engine::Vec3 kOutput{6.0f, 0.0f, 0.0f};
const Engine::Vec3 kAway{30.0f, 0.0f, 0.0f};

// Wires a conveyor between a start stack for babies and an end stack for babies in diapers, with
// an input zone feeding the first and an output zone emptying the second. The player's stack is
// parked away from both, so the conveyor tests see only what the conveyor itself does.
class ChildConveyorTest : public testing::Test {
protected:
    ChildConveyorTest() {
        Engine::World::BuildScope scope(world);
        box = &world.CreateObject("Box").GetTransform();
        box->SetPosition({3.0f, 1.0f, 0.0f});
        conveyor = &world.CreateObject("Conveyor").AddComponent<ChildConveyor>();
        conveyor->_startStack = start.presenter;
        conveyor->_endStack = end.presenter;
        conveyor->_transfomrateBox = box;
        input = &MakeZone<ConveyorInputInteractable>(world, "Input", kInput, 0.2f, [&](ConveyorInputInteractable& z) {
            z._conveyorStack = start.presenter;
        });
        output = &MakeZone<ConveyorOutputInteractable>(world, "Output", kOutput, 0.2f, [&](ConveyorOutputInteractable& z) {
            z._conveyorEndStack = end.presenter;
        });
        player.object->GetTransform().SetPosition(kAway);
    }

    // Puts the baby straight into the start stack, past the player and the input zone. The order
    // of calls is the order in the stack, so the last one dropped in is the newest.
    Child& DropIn(const std::string& name) {
        Child& baby = MakeChild(world);
        baby.GetGameObject().SetName(name);
        start.presenter->AddToStack(&baby);
        return baby;
    }
    void Run(int frames) { world.RunFrames(frames, kFrame); }
    void StandAt(const Engine::Vec3& position) { player.object->GetTransform().SetPosition(position); }

    // Frames at which the end stack's count went up, over `frames` frames.
    std::vector<std::int64_t> Deliveries(int frames) {
        // Absolute frame numbers of rises in the count. The count is taken anew in each frame, so
        // removals don't hide a later delivery.
        std::vector<std::int64_t> at;
        int count = end.presenter->Count();
        for (int i = 0; i < frames; ++i) {
            world.Frame(kFrame);
            if (end.presenter->Count() > count) at.push_back(world.FrameCount());
            count = end.presenter->Count();
        }
        return at;
    }

    // The type sets and the world are declared before the stacks on purpose: members are
    // initialised in order of declaration, and the stacks' initialisers use the world and the
    // addresses of these sets.
    const StackableTypes babies{{Baby}};
    const StackableTypes diapered{{BabyInDiapers}};
    const StackableTypes carried{{Baby, BabyInDiapers}};
    Engine::World world;
    TestStack<StackPresenter> start = MakeStack(world, {.name = "start", .capacity = 5, .sets = {&babies}});
    // Room for only two, so that a test can fill it with two babies and see the conveyor stop.
    TestStack<StackPresenter> end = MakeStack(world, {.name = "end", .capacity = 2, .sets = {&diapered}});
    TestStack<PlayerStackPresenter> player = MakeStack<PlayerStackPresenter>(
        world, {.name = "player", .capacity = 3, .sets = {&carried}}, StackTesting::AddFootprint);
    Engine::Transform* box = nullptr;
    ChildConveyor* conveyor = nullptr;
    ConveyorInputInteractable* input = nullptr;
    ConveyorOutputInteractable* output = nullptr;
};

TEST_F(ChildConveyorTest, BabiesComeOutOneEveryTwoAndAHalfSecondsNewestFirstAndInDiapers) {
    // A frame with an empty start stack, so the conveyor is already running when the babies
    // arrive.
    world.Frame(kFrame);
    Child& first = DropIn("first");
    Child& second = DropIn("second");
    Child& third = DropIn("third");
    // The first frame sees the start stack filled and takes the newest baby at once.
    world.Frame(kFrame);
    const std::int64_t taken = world.FrameCount();
    EXPECT_EQ(start.presenter->Count(), 2);
    EXPECT_EQ(third.Type(), Baby) << "changed only at the end of its time in the box";

    // 385 frames. Deliveries fall at taken + 125 and taken + 251, and a third at the same pace
    // would come by about taken + 377, so its absence is due to the full end stack.
    const auto at = Deliveries(3 * kProcessFrames + 10);
    // Then the next one in the frame that delivers: no frame idles between babies while work waits.
    const std::vector<std::int64_t> expected{taken + kProcessFrames, taken + 2 * kProcessFrames + 1};
    EXPECT_EQ(at, expected) << "end stack of two: the third waits";
    EXPECT_EQ(end.view->Transforms().size(), 2u);
    // The newest baby went through first and so lies at the bottom of the end stack.
    EXPECT_EQ(&end.view->Transforms()[0]->GetGameObject(), &third.GetGameObject());
    EXPECT_EQ(&end.view->Transforms()[1]->GetGameObject(), &second.GetGameObject());
    EXPECT_EQ(third.Type(), BabyInDiapers);
    // For a baby in diapers the object shown is _crawlers and _diaper is hidden, whatever the
    // names suggest.
    EXPECT_FALSE(third._diaper->ActiveSelf());
    EXPECT_TRUE(third._crawlers->ActiveSelf());
    EXPECT_EQ(first.Type(), Baby);
    EXPECT_EQ(start.presenter->Count(), 1);
}

TEST_F(ChildConveyorTest, AFullEndStackStopsItAfterTheBabyInProcessAndTakingOneResumesIt) {
    DropIn("a");
    DropIn("b");
    DropIn("c");
    DropIn("d");
    // 255 frames: the second delivery comes 251 frames after the first baby is taken, which leaves
    // a few to spare.
    Run(2 * kProcessFrames + 5);
    ASSERT_TRUE(end.presenter->IsFull());
    EXPECT_EQ(start.presenter->Count(), 2) << "nothing taken while the end stack is full";
    // Three more processing times, so a baby taken in spite of the full end stack would show in
    // the count.
    Run(3 * kProcessFrames);
    EXPECT_EQ(start.presenter->Count(), 2);
    const Engine::Vec3 boxAtRest = box->LocalScale();
    EXPECT_EQ(boxAtRest, (Engine::Vec3{1.0f, 1.0f, 1.0f})) << "the box is not shaking";

    end.presenter->RemoveFromStack(BabyInDiapers);
    world.Frame(kFrame);
    EXPECT_EQ(start.presenter->Count(), 1) << "taken in the first frame with room";
    // One freed place allows exactly one more delivery, after which the end stack is full again.
    const auto at = Deliveries(kProcessFrames + 5);
    EXPECT_EQ(at.size(), 1u);
    EXPECT_TRUE(end.presenter->IsFull());
}

TEST_F(ChildConveyorTest, AnEmptyStartStackLeavesTheBoxAtRestUntilTheFirstBabyArrives) {
    Run(200);
    EXPECT_EQ(box->LocalScale(), (Engine::Vec3{1.0f, 1.0f, 1.0f}));
    Child& baby = DropIn("only");
    world.Frame(kFrame);
    EXPECT_EQ(start.presenter->Count(), 0);
    // 0.2 s into the 2.5 s in the box, while the scale is being shaken.
    Run(10);
    EXPECT_NE(box->LocalScale(), (Engine::Vec3{1.0f, 1.0f, 1.0f})) << "shaking";
    Run(40);
    EXPECT_LT(glm::distance(baby.GetTransform().Position(), box->Position()), 1e-4f) << "in the box after 1 s";
    // More than what is left of the baby's 125 frames, so it has been delivered and the box is at
    // rest again.
    Run(kProcessFrames);
    EXPECT_EQ(box->LocalScale(), (Engine::Vec3{1.0f, 1.0f, 1.0f})) << "the shake settles where it began";
    EXPECT_EQ(end.presenter->Count(), 1);
}

// The zones alone, with no conveyor draining its stacks.
class ConveyorZoneTest : public ChildConveyorTest {
protected:
    // Runs after the constructor and before any frame. A working conveyor would take babies from
    // the start stack and add to the end stack, and the counts below would no longer show the
    // zones' work alone. The zones are separate objects and stay active.
    void SetUp() override { conveyor->GetGameObject().SetActive(false); }
    // Makes a new child for each place and doesn't check for room, so the callers keep the count
    // within the stack's capacity.
    void Fill(StackPresenter& stack, int count, bool diapers) {
        for (int i = 0; i < count; ++i) stack.AddToStack(diapers ? &MakeBabyInDiapers(world) : &MakeChild(world));
    }
    // A member of the derived fixture, so it is destroyed before the world and the zones' stacks
    // in the base.
    Engine::Subscriptions subscriptions;
};

TEST_F(ConveyorZoneTest, TheInputZoneMovesOneBabyPerCountdownWhileTheStartStackHasRoom) {
    Fill(*start.presenter, 3, false);
    Fill(*player.presenter, 3, false);
    StandAt(kInput);
    Run(100);  // 2 s: ten countdowns of 0.2 s
    // Ten countdowns could move all three babies, but 3 + 2 = 5 fills the start stack, so one
    // stays with the player.
    EXPECT_EQ(start.presenter->Count(), 5);
    EXPECT_EQ(player.presenter->Count(), 1) << "the start stack is full";
}

TEST_F(ConveyorZoneTest, APlayerWithOnlyBabiesInDiapersGetsNothingFromTheInputZone) {
    Fill(*player.presenter, 2, true);
    int started = 0;
    subscriptions += input->Timer().Started().Subscribe([&started](float) { ++started; });
    StandAt(kInput);
    Run(50);
    // No countdown even starts: the zone checks for a suitable baby beforehand, not only when the
    // time is up. The 50 frames would have been enough for five.
    EXPECT_EQ(started, 0);
    EXPECT_EQ(player.presenter->Count(), 2);
    EXPECT_EQ(start.presenter->Count(), 0);
}

TEST_F(ConveyorZoneTest, TheOutputZoneGivesBabiesInDiapersWhileThePlayersStackCanTakeThem) {
    Fill(*end.presenter, 2, true);
    // Two babies leave one of the player's three places free. That stack's single set holds both
    // types, so they may be mixed.
    Fill(*player.presenter, 2, false);
    StandAt(kOutput);
    Run(100);
    EXPECT_EQ(player.presenter->Count(), 3) << "full after one";
    EXPECT_EQ(end.presenter->Count(), 1);
}

TEST_F(ConveyorZoneTest, AStackWhoseRulesExcludeBabiesInDiapersGetsNothingFromTheOutputZone) {
    // Babies and babies in diapers in separate sets: a stack holding a baby takes no baby in diapers.
    TestStack<PlayerStackPresenter> strict = MakeStack<PlayerStackPresenter>(
        world, {.name = "strict", .capacity = 3, .sets = {&babies, &diapered}}, StackTesting::AddFootprint);
    // Moved before the first frame, so that it is in neither zone until the counting of starts has
    // begun.
    strict.object->GetTransform().SetPosition(kAway);
    Fill(*end.presenter, 2, true);
    Fill(*strict.presenter, 1, false);
    world.Frame(kFrame);
    int started = 0;
    subscriptions += output->Timer().Started().Subscribe([&started](float) { ++started; });
    // It holds one baby and has two places free, so its rules are the only thing that can stop the
    // countdown from starting.
    strict.object->GetTransform().SetPosition(kOutput);
    Run(100);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(strict.presenter->Count(), 1);
    EXPECT_EQ(end.presenter->Count(), 2);
}

}  // namespace
}  // namespace HospitalTesting
