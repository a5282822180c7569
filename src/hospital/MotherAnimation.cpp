#include "hospital/MotherAnimation.h"

#include <cstring>

#include "engine/animation/Animator.h"
#include "hospital/AIMovement.h"

namespace {

// Resolved once: the speed is set every frame.
const Engine::AnimatorParameter kSpeed{MotherAnimation::AnimationParams::Speed};
const Engine::AnimatorParameter kLay{MotherAnimation::AnimationParams::Lay};

}  // namespace

void MotherAnimation::OnCreate() { _animator = GetComponent<Engine::Animator>(); }

void MotherAnimation::OnUpdate(float) {
    const float speed = _movement->NormalizedSpeed();
    // Nothing else sets a mother's "Speed": the value put last is still there (most mothers stand or lie).
    if (_speedPut && std::memcmp(&speed, &_putSpeed, sizeof speed) == 0) return;
    _animator->SetFloat(kSpeed, speed);
    _speedPut = true;
    _putSpeed = speed;
}

void MotherAnimation::Walk() { _animator->SetBool(kLay, false); }

void MotherAnimation::Lay() { _animator->SetBool(kLay, true); }

void MotherAnimation::KeepItem() { _animator->SetLayerWeight(kCarryLayer, 1.0f); }
