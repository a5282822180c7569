#include "engine/animation/Animator.h"

#include <gtest/gtest.h>


#include "engine/core/World.h"

namespace {

using Engine::Animator;

class AnimatorTest : public testing::Test {
protected:
    Engine::World world;
    Animator& animator = world.CreateObject("Model").AddComponent<Animator>();
};

TEST_F(AnimatorTest, FloatAndBoolParametersKeepTheirLastValueAndUnsetOnesReadAsZero) {
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
    EXPECT_FALSE(animator.GetBool("Sitting"));
    animator.SetFloat("Speed", 0.5f);
    animator.SetFloat("Speed", 0.25f);
    animator.SetBool("Sitting", true);
    world.RunFrames(3, 0.02f);
    EXPECT_EQ(animator.GetFloat("Speed"), 0.25f);
    EXPECT_TRUE(animator.GetBool("Sitting"));
    EXPECT_EQ(animator.GetFloat("Sitting"), 0.0f) << "kinds are kept apart";
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilConsumedOrResetAndEverySetIsCounted) {
    animator.SetTrigger("Open");
    animator.SetTrigger("Open");  // setting a set trigger again leaves one pending
    world.RunFrames(3, 0.02f);
    EXPECT_TRUE(animator.IsTriggerSet("Open"));
    EXPECT_TRUE(animator.ConsumeTrigger("Open"));
    EXPECT_FALSE(animator.ConsumeTrigger("Open"));
    EXPECT_EQ(animator.TriggerCount("Open"), 2);

    animator.SetTrigger("Close");
    animator.ResetTrigger("Close");
    EXPECT_FALSE(animator.IsTriggerSet("Close"));
    EXPECT_EQ(animator.TriggerCount("Close"), 1);
    EXPECT_EQ(animator.TriggerCount("Never"), 0);
    EXPECT_FALSE(animator.ConsumeTrigger("Never"));
}

TEST_F(AnimatorTest, AHandleAndItsNameReachTheSameParameterOnEveryAnimator) {
    const Engine::AnimatorParameter speed{"Speed"};
    EXPECT_EQ(speed, Engine::AnimatorParameter{"Speed"});
    EXPECT_EQ(speed.Name(), "Speed");
    EXPECT_FALSE(Engine::AnimatorParameter{"Sitting"} == speed);
    animator.SetFloat(speed, 0.5f);
    EXPECT_EQ(animator.GetFloat("Speed"), 0.5f);
    animator.SetBool("Lay", true);
    EXPECT_TRUE(animator.GetBool(Engine::AnimatorParameter{"Lay"}));
    Animator& other = world.CreateObject("Other").AddComponent<Animator>();
    EXPECT_EQ(other.GetFloat(speed), 0.0f) << "values belong to their animator";
    EXPECT_FALSE(Engine::AnimatorParameter::Find("NeverNamedAnywhere"));
    EXPECT_EQ(animator.GetFloat("NeverNamedAnywhere"), 0.0f);
}

TEST_F(AnimatorTest, TheBaseLayerWeighsOneOtherLayersZeroUntilSetAndNegativeLayersAreIgnored) {
    EXPECT_EQ(animator.GetLayerWeight(0), 1.0f);
    EXPECT_EQ(animator.GetLayerWeight(1), 0.0f);
    animator.SetLayerWeight(2, 0.75f);
    EXPECT_EQ(animator.GetLayerWeight(1), 0.0f);
    EXPECT_EQ(animator.GetLayerWeight(2), 0.75f);
    animator.SetLayerWeight(-1, 0.5f);
    EXPECT_EQ(animator.GetLayerWeight(-1), 0.0f);
}

}  // namespace
