/*
 * Speed is polled from the movement every frame, while the lying pose and the carrying layer
 * change only when another component calls for it. The animator is looked up once, on creation.
 */
#include "hospital/MotherAnimation.h"

#include "engine/animation/Animator.h"
#include "hospital/AIMovement.h"

void MotherAnimation::OnCreate() { _animator = GetComponent<Engine::Animator>(); }

void MotherAnimation::OnUpdate(float) { _animator->SetFloat(AnimationParams::Speed, _movement->NormalizedSpeed()); }

void MotherAnimation::Walk() { _animator->SetBool(AnimationParams::Lay, false); }

void MotherAnimation::Lay() { _animator->SetBool(AnimationParams::Lay, true); }

void MotherAnimation::KeepItem() { _animator->SetLayerWeight(kCarryLayer, 1.0f); }
