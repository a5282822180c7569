/*
 * The reverse of the input zone: the player's stack receives here, and InteractAction again relies
 * on the answer CanInteract gave.
 */
#include "hospital/ConveyorOutputInteractable.h"

bool ConveyorOutputInteractable::CanInteract(StackPresenter& enteredStack) {
    return enteredStack.CanAddToStack(StackableType::BabyInDiapers) &&
           _conveyorEndStack->CanRemoveFromStack(StackableType::BabyInDiapers);
}

void ConveyorOutputInteractable::InteractAction(StackPresenter& enteredStack) {
    enteredStack.AddToStack(_conveyorEndStack->RemoveFromStack(StackableType::BabyInDiapers));
}
