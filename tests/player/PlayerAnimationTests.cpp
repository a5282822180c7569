/*
 * Checks how the player's animation follows the carried stack and the walking speed. Items added
 * to the stack fly first, and it is their arrival, not the add, that sets the carrying layer's
 * weight to 1; removing the last item sets it to 0. The tests write odd weights straight into the
 * animator between steps, so a later 0 or 1 shows that the component has written it.
 */
#include "player/PlayerAnimation.h"

#include <gtest/gtest.h>

#include "PlayerTestScene.h"
#include "stacks/TestStackable.h"

namespace PlayerTesting {
namespace {

using Cradlewick::Model::StackableType;

TEST(PlayerAnimationTest, TheCarryingLayerIsWeightedInByEveryArrivalAndOutWhenTheStackRunsEmpty) {
    Engine::World world;
    PlayerScene scene = LoadPlayerScene(world);
    scene.animator->SetLayerWeight(PlayerAnimation::kCarryingLayer, 0.25f);  // as the animator is configured
    world.RunFrames(3, kFrame);
    EXPECT_EQ(scene.animator->GetLayerWeight(1), 0.25f) << "nothing sets it before the first arrival";

    auto& first = StackTesting::MakeItem(world, StackableType::Baby, "first");
    scene.stack->AddToStack(&first);
    EXPECT_EQ(scene.animator->GetLayerWeight(1), 0.25f) << "still flying";
    world.RunFrames(StackTesting::kSettleFrames, kFrame);
    EXPECT_EQ(scene.animator->GetLayerWeight(1), 1.0f);

    // Moves the weight away from 1, otherwise a second arrival that wrote nothing would look the
    // same.
    scene.animator->SetLayerWeight(1, 0.5f);
    auto& second = StackTesting::MakeItem(world, StackableType::BabyInDiapers, "second");
    scene.stack->AddToStack(&second);
    world.RunFrames(StackTesting::kSettleFrames, kFrame);
    EXPECT_EQ(scene.animator->GetLayerWeight(1), 1.0f) << "set again although on already";

    // One item is still carried, so the weight stays; only the next remove empties the stack.
    scene.stack->RemoveFromStack(&second);
    EXPECT_EQ(scene.animator->GetLayerWeight(1), 1.0f);
    scene.stack->RemoveFromStack(&first);
    EXPECT_EQ(scene.animator->GetLayerWeight(1), 0.0f);
    // The base layer must not be touched by any of this.
    EXPECT_EQ(scene.animator->GetLayerWeight(0), 1.0f);
}

TEST(PlayerAnimationTest, SwitchedOffItNoLongerHearsTheStack) {
    Engine::World world;
    PlayerScene scene = LoadPlayerScene(world);
    scene.animation->SetEnabled(false);
    auto& item = StackTesting::MakeItem(world, StackableType::Baby);
    // The item arrives while the component is off, so the weight stays at 0 although the player is
    // carrying.
    scene.stack->AddToStack(&item);
    world.RunFrames(StackTesting::kSettleFrames, kFrame);
    EXPECT_EQ(scene.animator->GetLayerWeight(1), 0.0f);

    scene.animation->SetEnabled(true);
    // Empties the stack, then sets a weight that is neither 0 nor 1, so the 1 below must come from
    // an arrival heard after switching on again.
    scene.stack->RemoveFromStack(&item);
    scene.animator->SetLayerWeight(1, 0.75f);
    scene.stack->AddToStack(&item);
    world.RunFrames(StackTesting::kSettleFrames, kFrame);
    EXPECT_EQ(scene.animator->GetLayerWeight(1), 1.0f);
}

TEST(PlayerAnimationTest, SetSpeedWritesTheSpeedParameterAndIsHarmlessWithoutAnAnimator) {
    Engine::World world;
    PlayerScene scene = LoadPlayerScene(world);
    scene.animation->SetSpeed(0.5f);
    EXPECT_EQ(scene.animator->GetFloat("Speed"), 0.5f);

    world.Destroy(*scene.animator);
    // Runs a frame between the destroy and the next call, so the component meets the missing
    // animator in a later frame, as it would in play.
    world.Frame(kFrame);
    scene.animation->SetSpeed(1.0f);  // must not touch the destroyed animator
    scene.movement->Stop();
}

}  // namespace
}  // namespace PlayerTesting
