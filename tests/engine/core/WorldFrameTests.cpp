// The slots of one frame and the fixed-step count.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/core/Routine.h"
#include "base/MemoryPreferenceStore.h"
#include "engine/core/World.h"
#include "engine/core/Recorder.h"
#include "base/Errors.h"

namespace Engine::Testing {
namespace {

// One object fills both system slots, so a single log shows where fixed steps and frame systems
// fall among the components' own steps, while `steps` lets a test count without reading the log.
class Systems : public FixedStepSystem, public FrameSystem {
public:
    explicit Systems(Log& log) : _log(&log) {}
    void FixedStep(float fixedDeltaTime) override {
        EXPECT_FLOAT_EQ(fixedDeltaTime, World::kFixedDeltaTime);
        _log->push_back("Fixed");
        ++steps;
    }
    void Advance(float) override { _log->push_back("Tweens"); }
    int steps = 0;

private:
    // Not owned: the log must outlive this object and the last frame that calls it.
    Log* _log;
};

// Logs before it awaits, so the first entry appears while StartRoutine is still running and later
// ones come once a frame. The coroutine keeps a reference, so the log must outlive it.
Routine EveryFrame(Log& log) {
    for (;;) {
        log.push_back("Routine");
        co_await NextFrame{};
    }
}

class EngineFrame : public ::testing::Test, protected LoggedWorld {
protected:
    Systems systems{log};
};

TEST_F(EngineFrame, SlotsRunInOrderAndDestructionComesLast) {
    world.AddFixedStepSystem(systems);
    world.AddFrameSystem(systems);
    world.LoadScene([&](World&) {
        Recorder& a = AddRecorded("A");
        Recorder& b = AddRecorded("B");
        a.onStart = [&](Recorder& self) { self.StartRoutine(EveryFrame(log)); };
        // The Ref is captured by value because `b` is gone when the build callback returns. It
        // turns false once B is destroyed, so the second frame doesn't ask for the destruction
        // again.
        a.onUpdate = [this, target = Ref<GameObject>(&b.GetGameObject())](Recorder&) {
            if (target) world.Destroy(*target);
        };
    });
    // Both objects are created and enabled before either starts. "Routine" precedes "B.Start"
    // because the routine runs to its first await inside A's start.
    EXPECT_EQ(Take(), (Log{"A.Create", "A.Enable", "B.Create", "B.Enable", "A.Start", "Routine", "B.Start"}));

    // 0.04 s holds two fixed steps of 0.02 s. B is destroyed during A.Update but still gets its
    // Update and LateUpdate, since destruction waits for the end of the frame.
    Frame(0.04f);
    EXPECT_EQ(Take(), (Log{"Frame1", "Fixed", "Fixed", "A.Update", "B.Update", "Routine", "Tweens", "A.LateUpdate",
                           "B.LateUpdate", "B.Disable", "B.Destroy"}));

    world.RemoveFixedStepSystem(systems);
    world.RemoveFrameSystem(systems);
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame2", "A.Update", "Routine", "A.LateUpdate"}));
}

TEST_F(EngineFrame, FixedStepsFollowTheScaledTime) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float timeScale;
        std::vector<float> deltas;
        std::vector<int> expectedSteps;  // per frame
    };
    // Steps come from the scaled time added up, with the remainder carried over. Two frames of
    // 0.05 s give 2 steps with 0.01 s left, then 0.06 s gives 3. A 1 s hitch counts as a third of
    // a second: 16 steps use 0.32 s, and the 0.013 s left plus 0.02 s gives one more.
    const Case cases[] = {
        {"one step a frame", 1.0f, {0.02f, 0.02f, 0.02f}, {1, 1, 1}},
        {"short frames add up", 1.0f, {0.01f, 0.01f, 0.016f, 0.016f, 0.016f}, {0, 1, 0, 1, 1}},
        {"long frames catch up", 1.0f, {0.05f, 0.05f}, {2, 3}},
        {"a hitch covers a third of a second", 1.0f, {1.0f, 0.02f}, {16, 1}},
        {"half speed", 0.5f, {0.02f, 0.02f, 0.02f, 0.02f}, {0, 1, 0, 1}},
        {"paused", 0.0f, {0.02f, 1.0f}, {0, 0}},
        // Bad numbers from a clock or a slow-motion formula must not poison the world's time for good.
        {"a frame time of no number counts as none", 1.0f, {kNaN, 0.02f, 0.02f}, {0, 1, 1}},
        {"a time scale of no number pauses", kNaN, {0.02f, 0.02f}, {0, 0}},
        {"an endless time scale pauses", std::numeric_limits<float>::infinity(), {0.02f}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so no leftover time or bad scale reaches the next one.
        World fresh;
        Systems counter(log);
        fresh.AddFixedStepSystem(counter);
        fresh.SetTimeScale(c.timeScale);
        std::vector<int> steps;
        for (float dt : c.deltas) {
            const int before = counter.steps;
            fresh.Frame(dt);
            steps.push_back(counter.steps - before);
        }
        EXPECT_EQ(steps, c.expectedSteps);
        EXPECT_TRUE(std::isfinite(fresh.Time()) && std::isfinite(fresh.DeltaTime()));
        // Back at normal scale, the clock must advance by the whole frame time, whatever remainder
        // the fixed steps still hold.
        fresh.SetTimeScale(1.0f);
        const double before = fresh.Time();
        fresh.Frame(0.02f);
        EXPECT_NEAR(fresh.Time() - before, 0.02, 1e-6) << "time goes on once the numbers are sound";
    }
}

// Installs an in-memory store for one test and counts the frames it ends, commits and abandons.
class CountingStore final : public CachedPreferenceStore {
public:
    int ended = 0;
    int abandoned = 0;
    int commits = 0;
    void EndFrame() override {
        ++ended;
        CachedPreferenceStore::EndFrame();
    }
    void AbandonFrame() override {
        ++abandoned;
        CachedPreferenceStore::AbandonFrame();
    }

private:
    // Drops the batch, so nothing is kept outside the process; the values the tests read back come
    // from the cached base class.
    std::optional<std::string> Persist(const Batch&) override {
        ++commits;
        return std::nullopt;
    }
};

class EngineFrameThatThrows : public ::testing::Test, protected LoggedWorld {
protected:
    void SetUp() override {
        auto owned = std::make_unique<CountingStore>();
        // The plain pointer is taken before ownership moves to SetPreferences, and is valid only
        // until TearDown puts the earlier store back.
        store = owned.get();
        previous = SetPreferences(std::move(owned));
    }
    void TearDown() override {
        // The world is part of the fixture's base and outlives this call. Unloading first lets the
        // disable and destroy hooks run while the counting store is still installed.
        world.RunBetweenFrames([&] { world.UnloadScene(); });
        SetPreferences(std::move(previous));
    }
    CountingStore* store = nullptr;
    std::unique_ptr<PreferenceStore> previous;
};

// A step that throws stops nothing: the frame runs its remaining slots, commits, and then the error
// leaves Frame; the world goes on.
TEST_F(EngineFrameThatThrows, AThrowingFrameRunsWholeAndTheWorldGoesOn) {
    Recorder* thrower = nullptr;
    Recorder* victim = nullptr;
    world.LoadScene([&](World&) {
        thrower = &AddRecorded("Thrower");
        victim = &AddRecorded("Victim");
    });
    Preferences().SetInt("frames", 0);
    thrower->onUpdate = [&](Recorder&) {
        // Set before the throw, so in frame 2 the value 2 is already pending when the step fails.
        Preferences().SetInt("frames", static_cast<int>(world.FrameCount()));
        if (world.FrameCount() != 2) return;
        world.Destroy(victim->GetGameObject());
        throw std::runtime_error("update");
    };
    Frame();
    Take();

    EXPECT_THROW(Frame(), std::runtime_error);
    EXPECT_EQ(Take(), (Log{"Frame2", "Thrower.Update", "Victim.Update", "Thrower.LateUpdate", "Victim.LateUpdate",
                           "Victim.Disable", "Victim.Destroy"}))
        << "the rest of the frame runs, the destruction the throwing step asked for included";
    // The frame mark must be cleared even when an error leaves Frame, or RunBetweenFrames would be
    // refused from then on.
    EXPECT_FALSE(world.InFrame());
    EXPECT_EQ(store->abandoned, 0);
    EXPECT_EQ(store->ended, 2);
    // Frame 1 committed 1; the 2 set in frame 2 went with its step, though the destruction asked
    // for in that same step stood.
    EXPECT_EQ(Preferences().GetInt("frames"), 1) << "the throwing step's own set is dropped";
    EXPECT_EQ(world.ObjectCount(), 1u);

    Frame();
    EXPECT_EQ(Take(), (Log{"Frame3", "Thrower.Update", "Thrower.LateUpdate"}));
    EXPECT_EQ(store->ended, 3);
    EXPECT_EQ(Preferences().GetInt("frames"), 3);
}

// The store follows memory: a throwing step's own writes are rolled back, the writes of the steps that
// completed (before it and after it) are committed with the frame, as their objects keep their changes.
TEST_F(EngineFrameThatThrows, AThrowingStepDropsOnlyItsOwnWrites) {
    Recorder* before = nullptr;
    Recorder* thrower = nullptr;
    Recorder* after = nullptr;
    world.LoadScene([&](World&) {
        before = &AddRecorded("Before");
        thrower = &AddRecorded("Thrower");
        after = &AddRecorded("After");
    });
    // Makes a hook that adds one to its key. The key is captured by value because the hook runs
    // after this call has returned.
    const auto writes = [](const char* key) {
        return [key](Recorder&) { Preferences().SetInt(key, Preferences().GetInt(key) + 1); };
    };
    before->onUpdate = writes("before");
    after->onUpdate = writes("after");
    thrower->onUpdate = [&](Recorder& self) {
        // Called directly, so the write and the throw belong to one step and are undone together.
        writes("thrower")(self);
        throw std::runtime_error("update");
    };
    EXPECT_THROW(Frame(), std::runtime_error);
    EXPECT_EQ(Preferences().GetInt("before"), 1);
    EXPECT_EQ(Preferences().GetInt("after"), 1);
    EXPECT_FALSE(Preferences().HasKey("thrower")) << "rolled back with its step";
    EXPECT_EQ(store->ended, 1) << "the frame's batch is committed";
    EXPECT_EQ(store->abandoned, 0);
}

// The host's input between frames (a purchase: money spent, level saved) is one step in one batch: what
// it destroys goes after it, and everything is written in one commit. A throwing call drops its own sets.
TEST_F(EngineFrameThatThrows, InputBetweenFramesIsOneStepCommittedOnce) {
    Recorder* victim = nullptr;
    world.LoadScene([&](World&) { victim = &AddRecorded("Victim"); });
    // Runs after the callback below has returned, as destruction is deferred, yet its write must
    // still join the same commit.
    victim->onDisable = [](Recorder&) { Preferences().SetInt("saved on disabling", 1); };
    Take();
    // A baseline, because building the scene may already have committed something.
    const int commits = store->commits;
    world.RunBetweenFrames([&] {
        Preferences().SetInt("money", 10);
        Preferences().SetInt("level", 2);
        world.Destroy(victim->GetGameObject());
    });
    EXPECT_EQ(Take(), (Log{"Victim.Disable", "Victim.Destroy"}));
    // Three keys, two from the callback and one from the disable hook, make one commit.
    EXPECT_EQ(store->commits, commits + 1);
    EXPECT_EQ(Preferences().GetInt("level"), 2);
    EXPECT_EQ(Preferences().GetInt("saved on disabling"), 1);

    EXPECT_THROW(world.RunBetweenFrames([] {
        Preferences().SetInt("money", 0);
        throw std::runtime_error("click");
    }),
                 std::runtime_error);
    EXPECT_EQ(Preferences().GetInt("money"), 10);
    EXPECT_EQ(store->commits, commits + 1) << "nothing of the throwing call to write";
    EXPECT_EQ(store->abandoned, 0);

    // Never from inside a frame.
    AddRecorded("Host").onUpdate = [&](Recorder&) {
        // Refused before the empty callable is used. The error is caught here, inside the hook, so
        // the Frame below ends normally; without that Frame this check would not run.
        EXPECT_THROW(world.RunBetweenFrames({}), Cradlewick::Model::InvalidOperationError);
    };
    Frame();
}

TEST_F(EngineFrameThatThrows, ThrowingStartOrDestroyStepLosesNoOtherStep) {
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    {
        // Unlike LoadScene, closing a BuildScope leaves the starts queued for the next frame, so
        // the throwing start happens inside Frame.
        World::BuildScope scope(world);
        a = &AddRecorded("A");
        b = &AddRecorded("B");
        a->onStart = [](Recorder&) { throw std::runtime_error("start"); };
    }
    EXPECT_EQ(Take(), (Log{"A.Create", "A.Enable", "B.Create", "B.Enable"}));
    EXPECT_THROW(Frame(), std::runtime_error);
    // B's start, queued behind A's, runs in its turn; A counts as started.
    EXPECT_EQ(Take(), (Log{"Frame1", "A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
    // A's start is not tried again, so this frame has no error and no "A.Start".
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame2", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));

    // A destruction step that throws: the batch is still destroyed whole, then the error leaves the frame.
    const Ref<GameObject> aRef(&a->GetGameObject());
    // Taken while both objects live, so that the checks below can see them gone without touching
    // freed memory.
    const Ref<GameObject> bRef(&b->GetGameObject());
    a->onDestroy = [](Recorder&) { throw std::runtime_error("destroy"); };
    // Asked for between frames, the destruction still waits for the end of the next one, so both
    // objects update once more.
    world.Destroy(a->GetGameObject());
    world.Destroy(b->GetGameObject());
    EXPECT_THROW(Frame(), std::runtime_error);
    // The whole batch is disabled before any of it is destroyed, and A's error does not keep B
    // from its own destroy step.
    EXPECT_EQ(Take(), (Log{"Frame3", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "A.Disable",
                           "B.Disable", "A.Destroy", "B.Destroy"}));
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_EQ(store->abandoned, 0);
    // The error was reported once: an empty world runs on with nothing left to destroy or rethrow.
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame4"}));
}

}  // namespace
}  // namespace Engine::Testing
