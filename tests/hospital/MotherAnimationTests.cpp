// The mother's animator follows her walk and the flow's poses.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/nav/NavTestWorld.h"
#include "hospital/AIMovement.h"
#include "hospital/MotherAnimation.h"

namespace {

using Engine::Vec3;

// Puts an agent, its movement, an animator and the animation driver on one object over a single
// floor, so each test can order a walk or a pose and read the result back from the animator.
class MotherAnimationTest : public ::testing::Test {
protected:
    MotherAnimationTest() : nav(Engine::Testing::OneFloor()) {
        // Stays open to the end of the constructor, so _movement is assigned before the scope
        // closes.
        Engine::World::BuildScope scope(nav.world);
        Engine::GameObject& object = nav.world.CreateObject("Mother");
        object.GetTransform().SetPosition({-6.0f, 0.0f, 0.0f});
        object.AddComponent<Engine::NavAgent>()._acceleration = 50.0f;
        movement = &object.AddComponent<AIMovement>();
        animator = &object.AddComponent<Engine::Animator>();
        animation = &object.AddComponent<MotherAnimation>();
        animation->_movement = movement;
    }

    Engine::Testing::NavTestWorld nav;
    AIMovement* movement = nullptr;
    Engine::Animator* animator = nullptr;
    MotherAnimation* animation = nullptr;
};

TEST_F(MotherAnimationTest, SpeedFollowsTheNormalizedWalkingSpeedEveryFrame) {
    nav.Frames(2);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    // The target is 12 units away, far enough that she is still walking at full speed after the 20
    // frames below.
    movement->Move({6.0f, 0.0f, 0.0f});
    nav.Frames(20);
    EXPECT_NEAR(animator->GetFloat("Speed"), 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), movement->NormalizedSpeed());
    nav.FramesUntil([&] { return movement->Completed(); });
    // One more frame after arrival lets the animation write the speed of a standing mother.
    nav.Frames(1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
}

TEST_F(MotherAnimationTest, PosesSetLayAndKeepItemHoldsTheCarryingLayerAtOne) {
    animation->Lay();
    EXPECT_TRUE(animator->GetBool("Lay"));
    animation->Walk();
    EXPECT_FALSE(animator->GetBool("Lay"));
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    // Repeated calls show that the weight is set to 1, not added up.
    animation->KeepItem();
    animation->KeepItem();
    animation->KeepItem();
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
    animation->Walk();
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f) << "nothing sets it back";
}

}  // namespace
