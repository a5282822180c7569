// Routine timing against the frame, stopping, and the end of routines with their objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/core/Recorder.h"

namespace Engine::Testing {
namespace {

// Logs "Name.StepN" before each of `waits` frame waits, then "Name.End".
Routine Steps(Log& log, std::string name, int waits) {
    // With waits = 2 the start logs Step0, the first resume logs Step1 and the second logs End.
    // With waits = 0 the routine logs End and finishes within the call that starts it.
    for (int i = 0; i < waits; ++i) {
        log.push_back(name + ".Step" + std::to_string(i));
        co_await NextFrame{};
    }
    log.push_back(name + ".End");
}

// Both references are kept in the suspended routine, so what they name must outlive it. A routine
// stopped during the wait never writes the result, which is why callers preset it to -1.
Routine ResumeAfter(float seconds, const World& world, std::int64_t& resumedInFrame) {
    co_await WaitForSeconds{seconds};
    resumedInFrame = world.FrameCount();
}

Routine Until(std::function<bool()> condition, Log& log, std::string name) {
    log.push_back(name + ".Wait");
    co_await WaitUntil{condition};
    log.push_back(name + ".Resumed");
}

Routine RepeatUntil(std::function<bool()> condition, int& resumes) {
    for (;;) {
        co_await WaitUntil{condition};
        ++resumes;
    }
}

// Conditions too big for std::function's inline storage, awaited inside a loop (g++ 12 destroys the
// temporaries of a co_await there twice): one made in place, capturing a Ref of the routine's frame by
// reference, and a named one holding the Ref itself.
Routine RepeatUntilWithBigCaptures(Recorder& host, int& tests, int& resumes) {
    // Each pass waits twice and every condition holds at its first test, so the four passes take
    // eight frames and leave tests at 8 and resumes at 4.
    for (int i = 0; i < 4; ++i) {
        const Ref<Recorder> self = &host;
        const std::int64_t a = i, b = 2 * i, c = 3 * i;
        // The sum is positive at every test, because tests is incremented first and a, b and c are
        // never negative: in pass i = 1 the first test computes 3 + 1 + 2 + 3 = 9. Using all three
        // makes the closure store them.
        co_await WaitUntil{[&self, a, b, c, &tests] { return self && ++tests + a + b + c > 0; }};
        const auto named = [self, a, b, c, &tests] { return self && ++tests + a + b + c > 0; };
        co_await WaitUntil{named};
        ++resumes;
    }
}

// One step is counted inside the starting call and one per resume, so three frames bring steps
// from 1 to 4. A zero wait still has to suspend: if it continued at once, this loop would spin and
// the starting call would not return.
Routine CountZeroWaits(int& steps) {
    for (;;) {
        ++steps;
        co_await WaitForSeconds{0.0f};
    }
}

// Waits until `armed`, then throws: in the condition itself, or in the step after the wait.
Routine ThrowsWhenArmed(const bool& armed, bool inCondition) {
    // armed is captured by reference to follow the test's variable, while inCondition is copied.
    // With inCondition false the lambda returns true once armed, and the throw after the wait is
    // the one reached.
    co_await WaitUntil{[&armed, inCondition] {
        if (armed && inCondition) throw std::runtime_error("condition");
        return armed;
    }};
    throw std::runtime_error("step");
}

// self refers to the caller's handle, which is filled only when StartRoutine returns. The first
// step has already run by then, so the stop has to wait for the second step.
Routine StopsItselfInItsSecondStep(Log& log, RoutineHandle& self) {
    log.push_back("R.Step0");
    co_await NextFrame{};
    log.push_back("R.Step1");
    self.Stop();
    log.push_back("R.AfterStop");  // the step runs to its end
    co_await NextFrame{};
    log.push_back("R.Never");
}

Routine DeactivatesItsObject(Log& log, GameObject& object) {
    log.push_back("R.Step0");
    object.SetActive(false);
    log.push_back("R.AfterDeactivation");
    co_await NextFrame{};
    log.push_back("R.Never");
}

// The routines run on "Host", a child of "Parent".
class EngineRoutine : public ::testing::Test, protected LoggedWorld {
protected:
    void SetUp() override {
        world.LoadScene([&](World&) {
            parent = &world.CreateObject("Parent");
            host = &AddRecorded("Host", &parent->GetTransform());
        });
        Take();
    }
    void ExpectNoFrameLeft() const { EXPECT_EQ(Routine::LiveFrames(), liveFrames) << "coroutine frames left"; }

    // The baseline is taken as the fixture is built, before the test starts a routine. Comparing
    // with it rather than with zero makes the check count only what this test leaves behind.
    const std::int64_t liveFrames = Routine::LiveFrames();
    GameObject* parent = nullptr;
    Recorder* host = nullptr;
};

TEST_F(EngineRoutine, StartRunsAtOnceAndNextFrameResumesAfterTheUpdatesOfTheNextFrame) {
    log.push_back("Before");
    const RoutineHandle handle = host->StartRoutine(Steps(log, "R", 2));
    log.push_back("After");
    EXPECT_EQ(Take(), (Log{"Before", "R.Step0", "After"}));
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(Routine::LiveFrames(), liveFrames + 1);

    Frames(3);
    EXPECT_EQ(Take(), (Log{"Frame1", "Host.Update", "R.Step1", "Host.LateUpdate", "Frame2", "Host.Update", "R.End",
                           "Host.LateUpdate", "Frame3", "Host.Update", "Host.LateUpdate"}));
    // A finished routine leaves a handle that is not running yet not empty; an empty handle is one
    // that never got a routine, as when a start is refused.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(handle.Empty());
    ExpectNoFrameLeft();
}

TEST_F(EngineRoutine, RoutineStartedInAFrameWaitsForTheNextFrame) {
    // One routine starts before the point in Frame1 where waiting routines are resumed, the other
    // after it. Both must wait for Frame2: R.End in Frame1 would mean that a routine started
    // during the updates was resumed in the same frame. In Frame2 they resume in the order they
    // were started.
    host->onUpdate = [&](Recorder& self) {
        if (world.FrameCount() == 1) self.StartRoutine(Steps(log, "R", 1));
    };
    host->onLateUpdate = [&](Recorder& self) {
        if (world.FrameCount() == 1) self.StartRoutine(Steps(log, "L", 1));
    };
    Frames(2);
    EXPECT_EQ(Take(), (Log{"Frame1", "Host.Update", "R.Step0", "Host.LateUpdate", "L.Step0", "Frame2", "Host.Update",
                           "R.End", "L.End", "Host.LateUpdate"}));
    ExpectNoFrameLeft();
}

TEST_F(EngineRoutine, WaitForSecondsResumesInTheFirstFrameAtWhichTheScaledTimeHasPassed) {
    struct Case {
        float seconds;
        float deltaTime;
        float timeScale;
        std::int64_t expectedFrame;
    };
    // The expected frame is the first whose summed scaled time reaches the wait: 0.05 s at 0.02 s
    // is still short at 0.04 and passes at 0.06, so frame 3; 1 s at 0.3 s is short at 0.9 and
    // passes at 1.2, so frame 4. Halving the time scale doubles 100 frames to 200.
    const Case cases[] = {
        {2.0f, 0.02f, 1.0f, 100},  // float frame times add up to a hair under 2 s
        {2.0f, 0.02f, 0.5f, 200},
        {0.02f, 0.02f, 1.0f, 1},
        {0.05f, 0.02f, 1.0f, 3},
        {0.5f, 1.0f / 60.0f, 1.0f, 30},
        {1.0f, 0.3f, 1.0f, 4},
        {1.0f, 1.0f, 1.0f, 3},  // hitches count a third of a second each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at dt " << c.deltaTime << " scale " << c.timeScale);
        World fresh;
        Recorder& owner = fresh.CreateObject("Owner").AddComponent<Recorder>(log);
        fresh.SetTimeScale(c.timeScale);
        // -1 means not resumed yet. The loop also gives up after 1000 frames, so a wait that never
        // ends fails the comparison instead of hanging the test.
        std::int64_t resumedInFrame = -1;
        owner.StartRoutine(ResumeAfter(c.seconds, fresh, resumedInFrame));
        while (resumedInFrame < 0 && fresh.FrameCount() < 1000) fresh.Frame(c.deltaTime);
        EXPECT_EQ(resumedInFrame, c.expectedFrame);
    }
    ExpectNoFrameLeft();
}

TEST_F(EngineRoutine, WaitUntilTestsItsConditionOncePerFrameAfterTheUpdates) {
    int tests = 0;
    bool ready = false;
    const RoutineHandle handle = host->StartRoutine(Until(
        [&] {
            ++tests;
            return ready;
        },
        log, "R"));
    EXPECT_EQ(tests, 0) << "not tested when it starts";
    Frames(2);
    EXPECT_EQ(tests, 2);
    ready = true;
    Take();
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame3", "Host.Update", "R.Resumed", "Host.LateUpdate"}));
    EXPECT_EQ(tests, 3);
    EXPECT_FALSE(handle.IsRunning());

    // A condition that is always true still lets the routine through only once per frame.
    int alwaysTests = 0;
    int resumes = 0;
    // After each resume the routine awaits again in the same frame, and that new wait must not be
    // tested until the next one. The routine has no end of its own, so it has to be stopped before
    // the leftover coroutine frames are counted.
    RoutineHandle repeating = host->StartRoutine(RepeatUntil(
        [&] {
            ++alwaysTests;
            return true;
        },
        resumes));
    Frames(3);
    EXPECT_EQ(resumes, 3);
    EXPECT_EQ(alwaysTests, 3);
    repeating.Stop();
    ExpectNoFrameLeft();
}

TEST_F(EngineRoutine, WaitUntilAwaitedInALoopFreesEachConditionOnce) {
    int tests = 0;
    int resumes = 0;
    host->StartRoutine(RepeatUntilWithBigCaptures(*host, tests, resumes));
    Frames(10);
    EXPECT_EQ(resumes, 4);
    EXPECT_EQ(tests, 8);
    ExpectNoFrameLeft();
}

TEST_F(EngineRoutine, ZeroSecondWaitsResumeOncePerFrame) {
    int steps = 0;
    RoutineHandle handle = host->StartRoutine(CountZeroWaits(steps));
    EXPECT_EQ(steps, 1);
    Frames(3);
    EXPECT_EQ(steps, 4);
    handle.Stop();
    ExpectNoFrameLeft();
}

TEST_F(EngineRoutine, StopThroughTheHandleEndsTheRoutineAtOnce) {
    RoutineHandle stopped = host->StartRoutine(Steps(log, "S", 5));
    const RoutineHandle kept = host->StartRoutine(Steps(log, "K", 2));
    Frame();
    Take();
    stopped.Stop();
    EXPECT_FALSE(stopped.IsRunning());
    EXPECT_EQ(Routine::LiveFrames(), liveFrames + 1) << "its frame is freed at once";
    stopped.Stop();
    host->StopRoutine(stopped);  // stopping again changes nothing
    Frames(2);
    EXPECT_EQ(Take(), (Log{"Frame2", "Host.Update", "K.End", "Host.LateUpdate", "Frame3", "Host.Update",
                           "Host.LateUpdate"}));
    EXPECT_FALSE(kept.IsRunning());
    ExpectNoFrameLeft();
}

TEST_F(EngineRoutine, StopFromInsideItsOwnStepFinishesTheStepAndNeverResumes) {
    RoutineHandle self;
    self = host->StartRoutine(StopsItselfInItsSecondStep(log, self));
    Frames(3);
    EXPECT_EQ(Take(), (Log{"R.Step0", "Frame1", "Host.Update", "R.Step1", "R.AfterStop", "Host.LateUpdate", "Frame2",
                           "Host.Update", "Host.LateUpdate", "Frame3", "Host.Update", "Host.LateUpdate"}));
    EXPECT_FALSE(self.IsRunning());
    ExpectNoFrameLeft();

    // Deactivating its own object in its first step: the handle it returns is already finished.
    const RoutineHandle deactivated = host->StartRoutine(DeactivatesItsObject(log, host->GetGameObject()));
    EXPECT_EQ(Take(), (Log{"R.Step0", "Host.Disable", "R.AfterDeactivation"}));
    EXPECT_FALSE(deactivated.IsRunning());
    EXPECT_FALSE(deactivated.Empty());
    ExpectNoFrameLeft();
}

TEST_F(EngineRoutine, DisablingTheComponentKeepsItsRoutinesRunning) {
    const RoutineHandle handle = host->StartRoutine(Steps(log, "R", 2));
    host->SetEnabled(false);
    Frames(2);
    // Neither Host.Update nor Host.LateUpdate is logged for the disabled component, yet its
    // routine resumes in both frames: a routine depends on the object being active, not on the
    // component being enabled.
    EXPECT_EQ(Take(), (Log{"R.Step0", "Host.Disable", "Frame1", "R.Step1", "Frame2", "R.End"}));
    EXPECT_FALSE(handle.IsRunning());
    // A disabled component on an active object may still start routines.
    EXPECT_TRUE(host->StartRoutine(Steps(log, "D", 1)).IsRunning());
    Frame();
    ExpectNoFrameLeft();
}

TEST_F(EngineRoutine, DeactivatingTheObjectEndsItsRoutinesForGood) {
    // One routine per kind of wait: for a frame, for a time and for a condition. U's condition is
    // true from the start, so it would resume in the first frame if it were kept.
    const RoutineHandle waitingFrame = host->StartRoutine(Steps(log, "R", 3));
    std::int64_t never = -1;
    const RoutineHandle waitingSeconds = host->StartRoutine(ResumeAfter(0.1f, world, never));
    const RoutineHandle waitingCondition = host->StartRoutine(Until([] { return true; }, log, "U"));
    parent->SetActive(false);  // through the parent
    EXPECT_FALSE(waitingFrame.IsRunning());
    EXPECT_FALSE(waitingSeconds.IsRunning());
    EXPECT_FALSE(waitingCondition.IsRunning());
    ExpectNoFrameLeft();

    parent->SetActive(true);  // does not bring them back
    // Ten frames of 0.02 s cover 0.2 s, twice the 0.1 s wait, so a surviving timed routine would
    // have set never by now.
    Frames(10);
    EXPECT_EQ(never, -1);
    const Log entries = Take();
    const auto resumed = [](const std::string& e) { return e == "R.Step1" || e == "U.Resumed"; };
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), resumed), 0);

    // While inactive, nothing starts.
    parent->SetActive(false);
    const RoutineHandle refused = host->StartRoutine(Steps(log, "X", 1));
    EXPECT_TRUE(refused.Empty());
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_EQ(Take(), (Log{"Host.Disable"}));
    ExpectNoFrameLeft();
    EXPECT_TRUE(RoutineHandle().Empty());
}

TEST_F(EngineRoutine, DestroyingTheObjectEndsItsRoutinesAtTheEndOfTheFrame) {
    const RoutineHandle handle = host->StartRoutine(Steps(log, "R", 5));
    Recorder& second = host->GetGameObject().AddComponent<Recorder>(log, "Second");
    const RoutineHandle onRemoved = second.StartRoutine(Steps(log, "C", 5));
    Frame();
    Take();
    // Destroy only schedules the removal, which comes after the late updates of the next frame.
    // Once that frame has run, host and second refer to destroyed components, so only the handles
    // may be used.
    world.Destroy(second);
    world.Destroy(host->GetGameObject());
    Frame();  // still whole in this frame: the routines run once more
    EXPECT_EQ(Take(), (Log{"Frame2", "Host.Update", "Second.Update", "R.Step2", "C.Step2", "Host.LateUpdate",
                           "Second.LateUpdate", "Second.Disable", "Second.Destroy", "Host.Disable", "Host.Destroy"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(onRemoved.IsRunning());
    ExpectNoFrameLeft();
}

TEST_F(EngineRoutine, HandleOutlivingItsOwnerStopsNothing) {
    std::int64_t never = -1;
    RoutineHandle handle = host->StartRoutine(ResumeAfter(100.0f, world, never));
    world.Destroy(host->GetGameObject());
    Frame();
    EXPECT_FALSE(handle.IsRunning());
    handle.Stop();  // its owner is gone; this must not reach it
    Frame();
    EXPECT_EQ(never, -1);
    ExpectNoFrameLeft();
}

TEST_F(EngineRoutine, ConditionThatDeactivatesItsOwnObjectEndsTheRoutine) {
    bool ready = false;
    GameObject& object = host->GetGameObject();
    // The condition stops its own routine while it is being called. The closure holding object and
    // ready therefore has to survive until the call returns, even though the routine is already
    // over.
    const RoutineHandle handle = host->StartRoutine(Until(
        [&] {
            object.SetActive(false);
            return ready;  // still readable after its routine was stopped
        },
        log, "R"));
    Take();
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame1", "Host.Update", "Host.Disable"}));
    EXPECT_FALSE(handle.IsRunning());
    ExpectNoFrameLeft();
}

TEST_F(EngineRoutine, RoutineStartedBeforeItsComponentIsCreatedEndsWithTheObjectsActivity) {
    RoutineHandle early;
    world.LoadScene([&](World&) {
        // The component is still uncreated here, yet StartRoutine runs the first step at once. No
        // Early entry appears in the log, so the routine has to end with the object's deactivation
        // itself and not with a disabling step of the component.
        Recorder& uncreated = AddRecorded("Early");
        early = uncreated.StartRoutine(Steps(log, "R", 5));
        uncreated.GetGameObject().SetActive(false);  // before the build ends: never created yet
    });
    EXPECT_FALSE(early.IsRunning());
    Frames(2);
    EXPECT_EQ(Take(), (Log{"R.Step0", "Frame1", "Host.Update", "Host.LateUpdate", "Frame2", "Host.Update",
                           "Host.LateUpdate"}));
    ExpectNoFrameLeft();
}

// A routine that throws, in its condition or in a step, ends; the routines waiting beside it resume in
// their turn in the same frame, and the error leaves the frame at its end.
TEST_F(EngineRoutine, ThrowingRoutineEndsAndTheOthersResumeInTheirTurn) {
    for (const bool inCondition : {true, false}) {
        SCOPED_TRACE(inCondition ? "throws in its condition" : "throws in its step");
        bool armed = false;
        const RoutineHandle before = host->StartRoutine(Until([&] { return armed; }, log, "Before"));
        const RoutineHandle thrower = host->StartRoutine(ThrowsWhenArmed(armed, inCondition));
        const RoutineHandle after = host->StartRoutine(Until([&] { return armed; }, log, "After"));
        const RoutineHandle next = host->StartRoutine(Steps(log, "Next", 3));
        Frame();
        Take();

        armed = true;
        const std::string throwing = "Frame" + std::to_string(world.FrameCount() + 1);
        EXPECT_THROW(Frame(), std::runtime_error);
        EXPECT_EQ(Take(), (Log{throwing, "Host.Update", "Before.Resumed", "After.Resumed", "Next.Step2",
                               "Host.LateUpdate"}));
        EXPECT_FALSE(thrower.IsRunning());
        EXPECT_FALSE(before.IsRunning());
        EXPECT_FALSE(after.IsRunning());
        EXPECT_TRUE(next.IsRunning());
        const std::string frame = "Frame" + std::to_string(world.FrameCount() + 1);
        Frame();
        EXPECT_EQ(Take(), (Log{frame, "Host.Update", "Next.End", "Host.LateUpdate"}));
        EXPECT_FALSE(next.IsRunning());
        ExpectNoFrameLeft();
    }
}

// A wait computed from bad numbers (0 / 0) must not stall the timed waits of every other routine.
TEST_F(EngineRoutine, AWaitOfNoNumberOfSecondsResumesNextFrameAndStallsNoOther) {
    std::int64_t nanResumed = -1, laterResumed = -1, soonResumed = -1;
    // The NaN wait is started between a longer and a shorter one. Every ordering comparison with
    // NaN is false, so a queue sorted by due time could misplace its neighbours; 0.05 s must still
    // resume in frame 3 and 0.02 s in frame 1.
    host->StartRoutine(ResumeAfter(0.05f, world, laterResumed));
    host->StartRoutine(ResumeAfter(std::numeric_limits<float>::quiet_NaN(), world, nanResumed));
    host->StartRoutine(ResumeAfter(0.02f, world, soonResumed));
    Frames(4);
    EXPECT_EQ(nanResumed, 1);
    EXPECT_EQ(soonResumed, 1);
    EXPECT_EQ(laterResumed, 3);
    ExpectNoFrameLeft();
}

// A routine's locals go when its frame is freed, and their destructors may stop or start routines of
// the same component (a scope guard that tidies up): that must neither free the frame twice nor disturb
// the stop that is freeing it.
struct TidiesUpOnExit {
    Component& host;
    Log& log;
    ~TidiesUpOnExit() {
        host.StopAllRoutines();
        // With zero waits this routine, if it is accepted, finishes during the call, so the guard
        // leaves no coroutine frame of its own behind.
        host.StartRoutine(Steps(log, "Tidy", 0));
    }
};

Routine WithTidyGuard(Component& host, Log& log) {
    // The guard is a local alive across the co_await, so stopping the suspended routine destroys
    // it: its destructor runs in the middle of that stop.
    TidiesUpOnExit guard{host, log};
    co_await NextFrame{};
    log.push_back("Guarded.Never");
}

TEST_F(EngineRoutine, ALocalThatStopsOrStartsRoutinesAsTheFrameGoesIsSafe) {
    struct Case {
        const char* what;
        std::function<void(RoutineHandle&)> end;
    };
    const Case cases[] = {
        {"stopped through its handle", [](RoutineHandle& handle) { handle.Stop(); }},
        {"stopped with all of its component's routines", [this](RoutineHandle&) { host->StopAllRoutines(); }},
        {"ended by the object's deactivation", [this](RoutineHandle&) { parent->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        parent->SetActive(true);
        RoutineHandle guarded = host->StartRoutine(WithTidyGuard(*host, log));
        RoutineHandle other = host->StartRoutine(Steps(log, "Other", 3));
        Take();
        // Other ends in the first case too, although only the guarded routine is stopped directly:
        // the guard's destructor calls StopAllRoutines on the same component.
        c.end(guarded);
        EXPECT_FALSE(guarded.IsRunning());
        EXPECT_FALSE(other.IsRunning());
        Frames(2);
        const Log steps = Take();
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "Guarded.Never"), 0);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "Other.Step1"), 0);
    }
    ExpectNoFrameLeft();
}

}  // namespace
}  // namespace Engine::Testing
