/*
 * Runs a zone that serves one stack at a time, counting down and then transferring one item for as
 * long as a transfer is possible. A stack that comes in is reported by the physics step and
 * becomes the served one; if nothing can be transferred yet, a routine waits until something can.
 * Leaving, or being destroyed, ends the countdown or the wait and raises Stopped. The tests note
 * the frame number of each transfer and count the timer's events, so the timing is checked to the
 * exact frame. The underlay's scale and the timer display's alpha and fill show whether a stack is
 * being served.
 */
#include "stacks/StackInteractableZone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "stacks/PlayerStackPresenter.h"
#include "stacks/StackInteractableZoneView.h"
#include "stacks/StackTestScene.h"
#include "stacks/TimerView.h"
#include "stacks/Trigger.h"

namespace StackTesting {
namespace {

using Cradlewick::Model::StackableTypes;
using enum Cradlewick::Model::StackableType;
using Frames = std::vector<std::int64_t>;

// A zone that hands babies from its shelf to the served stack, one per countdown.
class GivingZone final : public StackInteractableZone {
public:
    StackPresenter* _shelf = nullptr;
    Frames transferFrames;

protected:
    // Both ends have to agree: the shelf needs a baby to give and the entered stack needs room for
    // it. InteractAction relies on this, as it passes the removed item straight on without
    // checking it.
    bool CanInteract(StackPresenter& enteredStack) override {
        return _shelf->CanRemoveFromStack(Baby) && enteredStack.CanAddToStack(Baby);
    }
    void InteractAction(StackPresenter& enteredStack) override {
        enteredStack.AddToStack(_shelf->RemoveFromStack(Baby));
        // Recorded after the transfer, so each entry stands for one completed hand-over and the
        // size of the list is the number of items given.
        transferFrames.push_back(GetWorld().FrameCount());
    }
};

// At 0.02 s a frame, the tick that reaches 0.5 s is the 25th, and 0.4 s the 20th.
constexpr float kInteractionTime = 0.5f;
constexpr int kTicks = 25;
constexpr int kTicksOfShorterTime = 20;
const Engine::Vec3 kInside{0.0f, 0.0f, 0.0f};

class StackInteractableZoneTest : public testing::Test {
protected:
    // The member initializers have already made the three stacks when this body runs, which is why
    // the shelf's presenter can be assigned here. The zone, its view and the timer display are
    // wired inside one BuildScope because they refer to each other.
    StackInteractableZoneTest() {
        {
            Engine::World::BuildScope scope(world);
            Engine::GameObject& object = world.CreateObject("zone");
            object.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vec2{2.0f, 2.0f});
            auto& trigger = object.AddComponent<Trigger<StackPresenter>>();
            underlay = &world.CreateObject("underlay", &object.GetTransform()).GetTransform();
            view = &object.AddComponent<StackInteractableZoneView>();
            view->_underlay = underlay;
            zone = &object.AddComponent<GivingZone>();
            zone->_interactionTime = kInteractionTime;
            zone->_trigger = &trigger;
            zone->_view = view;
            zone->_shelf = shelf.presenter;

            Engine::GameObject& display = world.CreateObject("timer", &object.GetTransform());
            canvasGroup = &display.AddComponent<Engine::CanvasGroup>();
            image = &display.AddComponent<Engine::Image>();
            timerView = &display.AddComponent<TimerView>();
            timerView->_interactableZone = zone;
            timerView->_timerCanvasGroup = canvasGroup;
            timerView->_timerImage = image;
        }
        subscriptions += zone->Timer().Started().Subscribe([this](float time) {
            ++started;
            lastStartedTime = time;
        });
        subscriptions += zone->Timer().Stopped().Subscribe([this] { ++stopped; });
        subscriptions += zone->Timer().Completed().Subscribe([this] { ++completed; });
        // Both stacks are moved away before the first frame runs, so its physics step does not
        // find them in the zone and each test starts with all counters at 0.
        MoveTo(player, kOutside);
        MoveTo(other, kOtherOutside);
        world.Frame(kFrame);
    }

    void FillShelf(int babies) {
        for (int i = 0; i < babies; ++i) shelf.presenter->AddToStack(&MakeItem(world, Baby));
    }
    static void MoveTo(TestStack<PlayerStackPresenter>& stack, const Engine::Vec3& position) {
        stack.object->GetTransform().SetPosition(position);
    }
    // Moves the stack and runs the frame in whose physics step the zone hears of it; returns that frame.
    std::int64_t Walk(TestStack<PlayerStackPresenter>& stack, const Engine::Vec3& position) {
        // The frame returned is the one in which the zone reacts. Its timer ticks later in that
        // same frame, so the entering frame already counts as the first tick.
        MoveTo(stack, position);
        world.Frame(kFrame);
        return world.FrameCount();
    }
    void Run(int frames) { world.RunFrames(frames, kFrame); }
    // 1.1 while a stack is being served, 1.0 once the zone is free again.
    float MarkingScale() const { return underlay->LocalScale().x; }

    const Engine::Vec3 kOutside{20.0f, 0.0f, 0.0f};
    const Engine::Vec3 kOtherOutside{-20.0f, 0.0f, 0.0f};
    // Declared before the world and the stacks, because the initializers of the stacks take its
    // address and it has to outlive them.
    const StackableTypes babies{{Baby}};
    Engine::World world;
    TestStack<StackPresenter> shelf = MakeStack(world, {.name = "shelf", .capacity = 10, .sets = {&babies}});
    TestStack<PlayerStackPresenter> player =
        MakeStack<PlayerStackPresenter>(world, {.name = "player", .capacity = 3, .sets = {&babies}}, AddFootprint);
    TestStack<PlayerStackPresenter> other =
        MakeStack<PlayerStackPresenter>(world, {.name = "other", .capacity = 3, .sets = {&babies}}, AddFootprint);
    GivingZone* zone = nullptr;
    StackInteractableZoneView* view = nullptr;
    Engine::Transform* underlay = nullptr;
    TimerView* timerView = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
    Engine::Image* image = nullptr;
    int started = 0;
    // Declared after the world, so it is destroyed first, while the zone's timer it subscribes to
    // still exists.
    Engine::Subscriptions subscriptions;
    int stopped = 0;
    int completed = 0;
    float lastStartedTime = -1.0f;
};

TEST_F(StackInteractableZoneTest, AStandingStackGetsOneItemPerInteractionTimeUntilNoTransferIsPossible) {
    FillShelf(5);
    const std::int64_t entered = Walk(player, kInside);
    EXPECT_EQ(started, 1);
    Run(150);

    // Each countdown restarts inside the completing frame: no frame is lost between transfers.
    EXPECT_EQ(zone->transferFrames, (Frames{entered + kTicks - 1, entered + 2 * kTicks - 1, entered + 3 * kTicks - 1}));
    EXPECT_EQ(player.presenter->Count(), 3);
    EXPECT_EQ(shelf.presenter->Count(), 2);
    // The third transfer fills the player's stack, so no fourth countdown starts although the
    // shelf still holds two babies and there are frames to spare.
    EXPECT_EQ(started, 3);
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(stopped, 0);
    EXPECT_FLOAT_EQ(MarkingScale(), 1.1f);
}

TEST_F(StackInteractableZoneTest, AWaitingStackGetsTheFullCountdownFromTheFrameATransferBecomesPossible) {
    Walk(player, kInside);
    Run(50);
    EXPECT_EQ(started, 0);
    EXPECT_FLOAT_EQ(MarkingScale(), 1.1f) << "a waiting stack is being served too";

    // The countdown length is read when the wait ends.
    zone->_interactionTime = 0.4f;
    FillShelf(1);
    // Filling the shelf does not start anything by itself. The waiting routine notices it during
    // the next frame.
    EXPECT_EQ(started, 0);
    world.Frame(kFrame);
    const std::int64_t possible = world.FrameCount();
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(lastStartedTime, 0.4f);
    Run(40);
    // Started after this frame's tick, the countdown counts from the next frame on.
    EXPECT_EQ(zone->transferFrames, (Frames{possible + kTicksOfShorterTime}));
    EXPECT_EQ(player.presenter->Count(), 1);
}

TEST_F(StackInteractableZoneTest, AFullStackWaitsAndIsServedAgainOnceItHasRoom) {
    FillShelf(5);
    Walk(player, kInside);
    Run(150);
    ASSERT_EQ(player.presenter->Count(), 3);

    player.presenter->RemoveFromStack(Baby);
    world.Frame(kFrame);
    const std::int64_t possible = world.FrameCount();
    // Three countdowns have already completed. The room made by the removal ends the wait and
    // starts the fourth.
    EXPECT_EQ(started, 4);
    Run(60);
    ASSERT_EQ(zone->transferFrames.size(), 4u);
    EXPECT_EQ(zone->transferFrames.back(), possible + kTicks);
}

TEST_F(StackInteractableZoneTest, LeavingDuringTheCountdownStopsItWithoutATransfer) {
    FillShelf(5);
    Walk(player, kInside);
    // With the entering frame, 21 of the 25 ticks have passed, so no transfer has happened yet.
    Run(20);  // the marking has finished growing; the display is fading in
    const float fillWhenLeaving = image->FillAmount();
    EXPECT_GT(fillWhenLeaving, 0.0f);
    EXPECT_GT(canvasGroup->Alpha(), 0.5f);

    Walk(player, kOutside);
    EXPECT_EQ(stopped, 1);
    Run(100);
    EXPECT_TRUE(zone->transferFrames.empty());
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(MarkingScale(), 1.0f);
    EXPECT_FLOAT_EQ(canvasGroup->Alpha(), 0.0f) << "the display fades out";
    // The exit is reported before the tick of the leaving frame, so the fill stays exactly at the
    // value read beforehand.
    EXPECT_FLOAT_EQ(image->FillAmount(), fillWhenLeaving) << "with its fill kept";

    const std::int64_t back = Walk(player, kInside);
    Run(50);
    EXPECT_EQ(zone->transferFrames, (Frames{back + kTicks - 1, back + 2 * kTicks - 1})) << "counted from 0 again";
}

TEST_F(StackInteractableZoneTest, LeavingWhileWaitingEndsTheWait) {
    // Taken before the player enters, so that the comparison after the exit shows the waiting
    // routine was freed and not merely paused.
    const std::int64_t liveRoutines = Engine::Routine::LiveFrames();
    Walk(player, kInside);
    Run(10);
    Walk(player, kOutside);
    // Stopped is raised for an ended wait too, although no countdown had started.
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(world.Routines().WaitingCount(), 0u);
    EXPECT_EQ(Engine::Routine::LiveFrames(), liveRoutines);

    FillShelf(1);
    Run(60);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(zone->transferFrames.empty());
}

TEST_F(StackInteractableZoneTest, ASecondStackIsNeitherServedNorQueuedWhileOneIsServed) {
    FillShelf(5);
    const std::int64_t entered = Walk(player, kInside);
    Run(5);
    Walk(other, kInside);
    Run(5);
    Walk(other, kOtherOutside);
    Run(5);
    // The other stack has come and gone by now. Its exit must not end the service of the player,
    // so the marking stays grown.
    EXPECT_FLOAT_EQ(MarkingScale(), 1.1f);
    Walk(other, kInside);
    Run(35);
    // 54 frames have run since the entry, counting the entering one. That covers the transfers on
    // ticks 25 and 50 and leaves the third countdown unfinished.
    EXPECT_EQ(zone->transferFrames, (Frames{entered + kTicks - 1, entered + 2 * kTicks - 1}));
    EXPECT_EQ(other.presenter->Count(), 0);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(started, 3) << "two completed, the third running";

    // The served stack leaves while the other still stands inside: that one is not taken up.
    Walk(player, kOutside);
    Run(100);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(started, 3);
    EXPECT_EQ(other.presenter->Count(), 0);
    EXPECT_FLOAT_EQ(MarkingScale(), 1.0f);

    // Only by leaving and coming back.
    Walk(other, kOtherOutside);
    const std::int64_t back = Walk(other, kInside);
    Run(30);
    // Only a fresh entry is taken up, and it gets a full countdown of its own.
    EXPECT_EQ(zone->transferFrames.back(), back + kTicks - 1);
    EXPECT_EQ(other.presenter->Count(), 1);
}

// A destroyed stack leaves without a trigger report; the zone lets it go as if it had walked out, whether
// it was waiting or counting down, and serves the next stack that comes in.
TEST_F(StackInteractableZoneTest, AServedStackThatIsDestroyedIsLetGoAsIfItHadLeft) {
    Walk(player, kInside);
    Run(10);
    // The shelf is empty, so the zone holds one waiting routine at this point. This is the waiting
    // case; the counting case follows with the other stack.
    ASSERT_EQ(world.Routines().WaitingCount(), 1u);
    world.Destroy(*player.object);
    Run(20);  // the marking shrinks back in 0.25 s
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(world.Routines().WaitingCount(), 0u);
    EXPECT_FLOAT_EQ(MarkingScale(), 1.0f);

    FillShelf(5);
    const std::int64_t entered = Walk(other, kInside);
    // Five frames beyond the first transfer, so the second countdown is already running when the
    // stack is destroyed.
    Run(kTicks + 5);
    ASSERT_EQ(zone->transferFrames, (Frames{entered + kTicks - 1}));
    world.Destroy(*other.object);
    Run(3 * kTicks);
    EXPECT_EQ(zone->transferFrames.size(), 1u) << "no transfer to a destroyed stack";
    // Of the five babies only the one transferred before the destruction is gone. The interrupted
    // countdown took nothing from the shelf.
    EXPECT_EQ(shelf.presenter->Count(), 4);
    EXPECT_EQ(stopped, 2);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(MarkingScale(), 1.0f);
    EXPECT_FLOAT_EQ(canvasGroup->Alpha(), 0.0f) << "the display fades out";

    TestStack<PlayerStackPresenter> third =
        MakeStack<PlayerStackPresenter>(world, {.name = "third", .capacity = 3, .sets = {&babies}}, AddFootprint);
    const std::int64_t back = Walk(third, kInside);
    Run(kTicks);
    EXPECT_EQ(zone->transferFrames.back(), back + kTicks - 1);
    EXPECT_EQ(third.presenter->Count(), 1);
}

TEST_F(StackInteractableZoneTest, AnInteractionTimeOfZeroTransfersOncePerFrame) {
    zone->_interactionTime = 0.0f;
    FillShelf(5);
    const std::int64_t entered = Walk(player, kInside);
    Run(20);
    // A countdown of length 0 completes on its first tick, which falls in the entering frame. The
    // capacity of 3 ends the series, and one transfer per frame shows that the restart waits for
    // the next tick instead of looping within a frame.
    EXPECT_EQ(zone->transferFrames, (Frames{entered, entered + 1, entered + 2}));
    EXPECT_EQ(completed, 3);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
}

TEST_F(StackInteractableZoneTest, ADisabledZoneHoldsItsCountdownAndListensOnceWhenEnabledAgain) {
    FillShelf(5);
    Walk(player, kInside);
    // The entering frame plus these nine make ten ticks.
    Run(9);  // 10 ticks counted
    zone->SetEnabled(false);
    Run(50);
    EXPECT_TRUE(zone->transferFrames.empty());

    zone->SetEnabled(true);
    const std::int64_t resumed = world.FrameCount();
    Run(60);
    // The 10 ticks counted before the pause are kept, so 15 more complete the first countdown at
    // resumed + 15. The second follows 25 frames later at resumed + 40, and a third would need
    // frame 65 of the 60 that run.
    EXPECT_EQ(zone->transferFrames, (Frames{resumed + kTicks - 10, resumed + 2 * kTicks - 10}));
    // If enabling had added a second listener to the trigger or the timer, completions and
    // transfers would no longer match one to one.
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(player.presenter->Count(), 2);
}

TEST_F(StackInteractableZoneTest, DesignTimeKeepsTheInteractionTimeAtZeroOrAbove) {
    zone->_interactionTime = -1.0f;
    // Negative times are raised to 0, the value that means one transfer per frame. Values above 0
    // pass through unchanged.
    zone->OnValidate();
    EXPECT_EQ(zone->_interactionTime, 0.0f);
    zone->_interactionTime = 2.5f;
    zone->OnValidate();
    EXPECT_EQ(zone->_interactionTime, 2.5f);
}

}  // namespace
}  // namespace StackTesting
