// The slots of one frame and the fixed-step count.
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/core/Recorder.h"

namespace Engine::Testing {
namespace {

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
    Log* _log;
};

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
        a.onUpdate = [this, target = Ref<GameObject>(&b.GetGameObject())](Recorder&) {
            if (target) world.Destroy(*target);
        };
    });
    EXPECT_EQ(Take(), (Log{"A.Create", "A.Enable", "B.Create", "B.Enable", "A.Start", "Routine", "B.Start"}));

    Frame(0.04f);
    EXPECT_EQ(Take(), (Log{"Frame1", "Fixed", "Fixed", "A.Update", "B.Update", "Routine", "Tweens", "A.LateUpdate",
                           "B.LateUpdate", "B.Disable", "B.Destroy"}));

    world.RemoveFixedStepSystem(systems);
    world.RemoveFrameSystem(systems);
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame2", "A.Update", "Routine", "A.LateUpdate"}));
}

TEST_F(EngineFrame, FixedStepsFollowTheScaledTime) {
    struct Case {
        const char* what;
        float timeScale;
        std::vector<float> deltas;
        std::vector<int> expectedSteps;  // per frame
    };
    const Case cases[] = {
        {"one step a frame", 1.0f, {0.02f, 0.02f, 0.02f}, {1, 1, 1}},
        {"short frames add up", 1.0f, {0.01f, 0.01f, 0.016f, 0.016f, 0.016f}, {0, 1, 0, 1, 1}},
        {"long frames catch up", 1.0f, {0.05f, 0.05f}, {2, 3}},
        {"a hitch covers a third of a second", 1.0f, {1.0f, 0.02f}, {16, 1}},
        {"half speed", 0.5f, {0.02f, 0.02f, 0.02f, 0.02f}, {0, 1, 0, 1}},
        {"paused", 0.0f, {0.02f, 1.0f}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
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
    }
}

}  // namespace
}  // namespace Engine::Testing
