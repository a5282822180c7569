/*
 * Drives a model timer by hand and a world by frames, then checks the canvas group alpha and image
 * fill that a TimerView controls. The two clocks are separate: Update on the timer moves the fill,
 * world frames move the fades, so a test can place a timer event at a chosen point of a fade. The
 * fixture binds the view through Init, while the last test leaves it to a zone that is destroyed
 * first.
 */
#include "stacks/TimerView.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "model/Timer.h"
#include "stacks/StackInteractableZone.h"
#include "stacks/StackPresenter.h"
#include "stacks/Trigger.h"

namespace {

using Cradlewick::Model::Timer;

constexpr float kFrame = 0.02f;
// 25 frames of 0.02 s make 0.5 s, so this count must change together with kFrame.
constexpr int kFadeFrames = 25;  // the default fade of 0.5 s

// A view bound directly to a timer the test drives, the way the shop binds its own.
class TimerViewTest : public testing::Test {
protected:
    TimerViewTest() {
        // Stays open to the end of the constructor, so the view's fields are set before the scope
        // closes.
        Engine::World::BuildScope scope(world);
        Engine::GameObject& object = world.CreateObject("timer view");
        canvasGroup = &object.AddComponent<Engine::CanvasGroup>();
        image = &object.AddComponent<Engine::Image>();
        view = &object.AddComponent<TimerView>();
        view->_timerCanvasGroup = canvasGroup;
        view->_timerImage = image;
    }

    void Bind(Timer& t) { view->Init(Engine::PartRef(timerOwner, t)); }
    void Run(int frames) { world.RunFrames(frames, kFrame); }
    float Alpha() const { return canvasGroup->Alpha(); }

    // The timers' owner outlives the world: the view lets go of them when the world tears it down.
    Engine::Object timerOwner;
    // Members are destroyed in reverse order, so this and timerOwner must stay declared above
    // world.
    Timer timer;
    Engine::World world;
    Engine::CanvasGroup* canvasGroup = nullptr;
    Engine::Image* image = nullptr;
    TimerView* view = nullptr;
};

TEST_F(TimerViewTest, FadesInFillsWithElapsedTimeAndFadesOutOnCompletion) {
    EXPECT_EQ(Alpha(), 0.0f) << "hidden from enabling";
    Bind(timer);
    timer.Start(2.0f);
    Run(kFadeFrames);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    // 0.5 s of 2 s gives a fill of 0.25; the next 1 s brings it to 1.5 / 2 = 0.75.
    timer.Update(0.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    timer.Update(1.0f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.75f);

    // 1.5 + 0.6 = 2.1 s passes the 2 s duration, so the timer completes here.
    timer.Update(0.6f);
    EXPECT_EQ(image->FillAmount(), 0.0f) << "emptied on completion";
    // 25 / 2 is 12 frames, or 0.24 s, which lands inside the 0.5 s fade-out.
    Run(kFadeFrames / 2);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    Run(kFadeFrames);
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(TimerViewTest, StoppingCutsTheFadeInWhereItIsAndKeepsTheFill) {
    Bind(timer);
    timer.Start(2.0f);
    Run(kFadeFrames / 2);
    timer.Update(0.5f);
    const float alphaWhenStopped = Alpha();
    ASSERT_GT(alphaWhenStopped, 0.0f);
    ASSERT_LT(alphaWhenStopped, 1.0f);

    timer.Stop();
    // One frame is enough to tell: a fade-out starting from full alpha would still be above the
    // stopped value.
    world.Frame(kFrame);
    EXPECT_LT(Alpha(), alphaWhenStopped) << "fading out from where the fade-in was";
    Run(kFadeFrames);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
}

TEST_F(TimerViewTest, ACompletionDuringTheFadeInLeavesTheDisplayUpWithAnEmptyFill) {
    Bind(timer);
    timer.Start(0.1f);
    Run(2);
    // Completes the timer after 2 of the 25 fade-in frames.
    timer.Update(0.1f);
    EXPECT_EQ(image->FillAmount(), 0.0f);
    // Long enough for the rest of the fade-in plus a whole fade-out, had one been waiting behind
    // it.
    Run(3 * kFadeFrames);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "the fade-in finished and no fade-out followed";

    // The next stop takes it down.
    timer.Stop();
    Run(kFadeFrames);
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(TimerViewTest, KeepsTheFirstTimerItWasBoundTo) {
    Timer second;
    Bind(timer);
    Bind(second);
    second.Start(1.0f);
    Run(kFadeFrames);
    // The second timer is running, so an alpha of 0 shows that the later Init did not rebind the
    // view.
    EXPECT_EQ(Alpha(), 0.0f);

    timer.Start(1.0f);
    Run(kFadeFrames);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(TimerViewTest, EnabledAgainItHidesAndFollowsItsTimerOnceMore) {
    Bind(timer);
    timer.Start(1.0f);
    Run(kFadeFrames);
    ASSERT_FLOAT_EQ(Alpha(), 1.0f);

    view->SetEnabled(false);
    timer.Stop();
    Run(kFadeFrames);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "a disabled view does not follow its timer";

    view->SetEnabled(true);
    // No frame has run since enabling, so the hiding is immediate and not a fade.
    EXPECT_EQ(Alpha(), 0.0f);
    timer.Start(1.0f);
    timer.Update(0.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
    Run(kFadeFrames);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    // Disabled once more after several enablings, it must not be left listening.
    view->SetEnabled(false);
    view->SetEnabled(true);
    view->SetEnabled(false);
    timer.Start(1.0f);
    Run(kFadeFrames);
    // A subscription left over from any of the enablings would have faded the view in.
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(TimerViewTest, BoundWhileDisabledItListensOnlyOnceAfterEnabling) {
    view->SetEnabled(false);
    Bind(timer);
    view->SetEnabled(true);
    // A single disable must end all listening; had Init and enabling each subscribed, one
    // subscription could remain.
    view->SetEnabled(false);
    timer.Start(1.0f);
    Run(kFadeFrames);
    EXPECT_EQ(Alpha(), 0.0f);
}

// A zone that never serves: only its countdown matters here.
class IdleZone final : public StackInteractableZone {
protected:
    bool CanInteract(StackPresenter&) override { return false; }
    void InteractAction(StackPresenter&) override {}
};

// The view of a zone that sits on another object: the zone, and the timer it owns, may go first.
TEST(TimerViewOfAZoneTest, AViewWhoseZoneWasDestroyedStaysSafeAndHidden) {
    Engine::World world;
    IdleZone* zone = nullptr;
    TimerView* view = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
    {
        Engine::World::BuildScope scope(world);
        Engine::GameObject& zoneObject = world.CreateObject("zone");
        auto& trigger = zoneObject.AddComponent<Trigger<StackPresenter>>();
        zone = &zoneObject.AddComponent<IdleZone>();
        zone->_trigger = &trigger;

        Engine::GameObject& display = world.CreateObject("display");
        canvasGroup = &display.AddComponent<Engine::CanvasGroup>();
        auto& image = display.AddComponent<Engine::Image>();
        view = &display.AddComponent<TimerView>();
        // Init is not called here, so the zone is the view's only source of a timer.
        view->_interactableZone = zone;
        view->_timerCanvasGroup = canvasGroup;
        view->_timerImage = &image;
    }
    world.RunFrames(2, kFrame);
    world.Destroy(zone->GetGameObject());
    world.RunFrames(2, kFrame);

    view->SetEnabled(false);
    view->SetEnabled(true);  // must not reach for the destroyed zone's timer
    world.RunFrames(kFadeFrames, kFrame);
    EXPECT_EQ(canvasGroup->Alpha(), 0.0f);
    view->SetEnabled(false);
}

}  // namespace
