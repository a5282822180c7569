#pragma once
// ConveyorOutputInteractable: the conveyor's output zone. While the player's stack stands in it, one
// baby in diapers per interaction time moves from the conveyor's end stack to the player's stack, as
// long as there is one and the player's stack can take it.
#include "base/Ref.h"
#include "stacks/StackInteractableZone.h"

class ConveyorOutputInteractable : public StackInteractableZone {
public:
    // Scene setting, required: the conveyor's end stack.
    Engine::Ref<StackPresenter> _conveyorEndStack;

protected:
    void InteractAction(StackPresenter& enteredStack) override;
    bool CanInteract(StackPresenter& enteredStack) override;
};
