/*
 * Checks when a trigger volume with a start-up delay begins to report the stacks inside it. The
 * fixture loads a scene with the volume and one stack at the same place, then collects the Enter
 * and Exit events in two lists. The tests advance the world in 0.02 s frames around the 2 s mark
 * and move the stack in or out, so their frame counts depend on both values.
 */
#include "stacks/StackPresenterTrigger.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "stacks/StackTestScene.h"

namespace StackTesting {
namespace {

using Cradlewick::Model::StackableTypes;
using enum Cradlewick::Model::StackableType;

// A volume with a delay of 2 s and a stack standing in it from the start of the scene.
class StackPresenterTriggerTest : public testing::Test {
protected:
    StackPresenterTriggerTest() {
        // Volume and stack are created in the same scene load, so the stack is already inside when
        // the delay starts to run.
        world.LoadScene([this](Engine::World& w) {
            Engine::GameObject& object = w.CreateObject("volume");
            object.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vec2{2.0f, 2.0f});
            trigger = &object.AddComponent<StackPresenterTrigger>();
            trigger->_enableDelay = 2.0f;
            // The footprint is added in the same build as the presenter. Without a collider on the
            // stack the volume would have nothing to notice.
            stack = MakeStack(w, {.sets = {&babies}}, AddFootprint).presenter;
        });
        subscriptions += trigger->Enter.Subscribe([this](StackPresenter* s) { enters.push_back(s); });
        subscriptions += trigger->Exit.Subscribe([this](StackPresenter* s) { exits.push_back(s); });
    }

    const StackableTypes babies{{Baby}};
    Engine::World world;
    StackPresenterTrigger* trigger = nullptr;
    StackPresenter* stack = nullptr;
    std::vector<StackPresenter*> enters;
    std::vector<StackPresenter*> exits;
    // Declared after the lists that its handlers write to, so it is destroyed before them.
    Engine::Subscriptions subscriptions;
};

TEST_F(StackPresenterTriggerTest, ReportsNothingDuringItsDelayThenTheStackStandingInside) {
    world.RunFrames(99, kFrame);  // 1.98 s
    EXPECT_TRUE(enters.empty());
    EXPECT_TRUE(trigger->EnteredObjects().empty());

    // Switched on after the updates of the frame that reaches 2 s; the next physics step sees the stack.
    world.Frame(kFrame);
    EXPECT_TRUE(enters.empty());
    world.Frame(kFrame);
    EXPECT_EQ(enters, (std::vector<StackPresenter*>{stack}));
    // Another second inside must not repeat the report: one stay gives one Enter.
    world.RunFrames(50, kFrame);
    EXPECT_EQ(enters.size(), 1u);
    EXPECT_TRUE(exits.empty());
}

// The stack is outside for 20 frames, inside from 0.4 s to 0.8 s, then outside until 3.2 s. Its
// whole visit lies within the 2 s delay, so neither Enter nor Exit may come of it, even after the
// volume has switched on.
TEST_F(StackPresenterTriggerTest, AStackPassingThroughDuringTheDelayIsNeverReported) {
    stack->GetTransform().SetPosition(Engine::Vec3{10.0f, 0.0f, 0.0f});
    world.RunFrames(20, kFrame);
    stack->GetTransform().SetPosition(Engine::Vec3{0.0f, 0.0f, 0.0f});
    world.RunFrames(20, kFrame);
    stack->GetTransform().SetPosition(Engine::Vec3{10.0f, 0.0f, 0.0f});
    world.RunFrames(100, kFrame);
    EXPECT_TRUE(enters.empty());
    EXPECT_TRUE(exits.empty());

    // The delay is long over, so a single frame is enough for the report.
    stack->GetTransform().SetPosition(Engine::Vec3{0.0f, 0.0f, 0.0f});
    world.Frame(kFrame);
    EXPECT_EQ(enters, (std::vector<StackPresenter*>{stack})) << "switched on for good";
}

}  // namespace
}  // namespace StackTesting
