#include "player/PlayerAnimation.h"

#include "engine/animation/Animator.h"
#include "stacks/PlayerStackPresenter.h"

namespace {

// Resolved once: the speed is set every frame.
const Engine::AnimatorParameter kSpeed{PlayerAnimation::AnimationParams::Speed};

}  // namespace

void PlayerAnimation::OnCreate() { _animator = GetComponent<Engine::Animator>(); }

void PlayerAnimation::OnEnable() {
    // Tied to enable and disable, so re-enabling does not subscribe twice; the layer weight is not
    // refreshed for changes missed meanwhile.
    _stackSubscriptions += _playerStack->Added.Subscribe(this, &PlayerAnimation::OnAdded);
    _stackSubscriptions += _playerStack->BecameEmpty.Subscribe(this, &PlayerAnimation::OnBecameEmpty);
}

void PlayerAnimation::OnDisable() { _stackSubscriptions.Clear(); }

void PlayerAnimation::SetSpeed(float normalizedSpeed) {
    if (Engine::Animator* animator = _animator.Get()) animator->SetFloat(kSpeed, normalizedSpeed);
}

// Every arrival sets the weight again, also when the layer is on already.
void PlayerAnimation::OnAdded(Stackable*) {
    if (Engine::Animator* animator = _animator.Get()) animator->SetLayerWeight(kCarryingLayer, 1.0f);
}

void PlayerAnimation::OnBecameEmpty() {
    if (Engine::Animator* animator = _animator.Get()) animator->SetLayerWeight(kCarryingLayer, 0.0f);
}
