/*
 * Both stacks are asked before the move, since InteractAction uses the removed item unchecked.
 */
#include "hospital/ChildTableInteractable.h"

#include "hospital/Child.h"

bool ChildTableInteractable::CanInteract(StackPresenter& enteredStack) {
    return _tableStack->CanAddToStack(StackableType::BabyInDiapers) &&
           enteredStack.CanRemoveFromStack(StackableType::BabyInDiapers);
}

void ChildTableInteractable::InteractAction(StackPresenter& enteredStack) {
    auto* item = static_cast<Child*>(enteredStack.RemoveFromStack(StackableType::BabyInDiapers));
    _tableStack->AddToStack(item);
    // Comes after AddToStack, so the baby is on the table when its mother hears of it.
    item->WaitMother(*_tableStack);
}
