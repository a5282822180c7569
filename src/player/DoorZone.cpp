/*
 * Triggers the open animation on entry and schedules the close on exit; entering again first
 * cancels the pending close. _isOpen keeps either trigger from being set twice in a row.
 */
#include "player/DoorZone.h"

#include <string>

#include "engine/animation/Animator.h"
#include "player/DelayedCall.h"

void DoorZone::OnEnter(DoorOpener*) {
    _waitClose.Stop();
    if (_isOpen) return;
    _isOpen = true;
    if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(std::string(Open));
}

void DoorZone::OnExit(DoorOpener*) {
    _waitClose.Stop();
    _waitClose = StartRoutine(DelayedCall(_delayBeforeClose, [this] { CloseNow(); }));
}

void DoorZone::CloseNow() {
    if (!_isOpen) return;
    _isOpen = false;
    if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(std::string(Close));
}
