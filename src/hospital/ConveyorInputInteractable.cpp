/*
 * CanInteract asks source and target together, because InteractAction moves the baby in one
 * expression without testing again.
 */
#include "hospital/ConveyorInputInteractable.h"

bool ConveyorInputInteractable::CanInteract(StackPresenter& enteredStack) {
    return enteredStack.CanRemoveFromStack(StackableType::Baby) && _conveyorStack->CanAddToStack(StackableType::Baby);
}

void ConveyorInputInteractable::InteractAction(StackPresenter& enteredStack) {
    _conveyorStack->AddToStack(enteredStack.RemoveFromStack(StackableType::Baby));
}
