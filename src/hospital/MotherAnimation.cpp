#include "hospital/MotherAnimation.h"

#include "engine/animation/Animator.h"
#include "hospital/AIMovement.h"

namespace {

// Resolved once: the speed is set every frame.
const Engine::AnimatorParameter kSpeed{MotherAnimation::AnimationParams::Speed};
const Engine::AnimatorParameter kLay{MotherAnimation::AnimationParams::Lay};

}  // namespace

void MotherAnimation::OnCreate() { _animator = GetComponent<Engine::Animator>(); }

void MotherAnimation::OnUpdate(float) { _animator->SetFloat(kSpeed, _movement->NormalizedSpeed()); }

void MotherAnimation::Walk() { _animator->SetBool(kLay, false); }

void MotherAnimation::Lay() { _animator->SetBool(kLay, true); }

void MotherAnimation::KeepItem() { _animator->SetLayerWeight(kCarryLayer, 1.0f); }
