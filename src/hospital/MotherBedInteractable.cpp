/*
 * CanInteract finds the mother before a countdown, and InteractAction checks at its end that she
 * is still the one lying there. A birth without room is remembered as mother and stack, which cuts
 * the next countdown to zero.
 */
#include "hospital/MotherBedInteractable.h"

#include "hospital/Child.h"
#include "hospital/Mother.h"
#include "hospital/MotherBed.h"

void MotherBedInteractable::Enabled() {
    _onExit = _trigger->Exit.Subscribe([this](StackPresenter* leaving) {
        // Another stack leaving does not cancel the waiting birth.
        if (_pendingStack == leaving) _pendingBirth.Reset();
    });
}

void MotherBedInteractable::OnDisable() {
    _onExit.Reset();
    StackInteractableZone::OnDisable();
}

float MotherBedInteractable::InteracionTime() const {
    // A waiting birth is due already: its countdown is a single tick.
    if (HasPendingBirth()) return 0.0f;
    // A time of 3 at rate 1.5 gives 2.
    return _interactionTime / _speedRate;
}

bool MotherBedInteractable::CanInteract(StackPresenter& enteredStack) {
    // The bed is asked first: on false, _mother is empty and must not be used.
    return _bed->TryGetMother(_mother) && _mother->CanBirth() && enteredStack.CanAddToStack(StackableType::Baby);
}

void MotherBedInteractable::InteractAction(StackPresenter& enteredStack) {
    // A separate reference, so _mother still names the one the countdown began for.
    Engine::Ref<Mother> lying;
    if (!_bed->TryGetMother(lying) || !(lying == _mother) || !_mother->CanBirth()) {
        _pendingBirth.Reset();
        return;
    }
    if (!enteredStack.CanAddToStack(StackableType::Baby)) {
        _pendingBirth = _mother;
        _pendingStack = &enteredStack;
        return;
    }
    _pendingBirth.Reset();
    enteredStack.AddToStack(&_mother->CreateChild());
}
