#pragma once
// ConveyorInputInteractable: the conveyor's input zone. While the player's stack stands in it, one baby
// per interaction time moves from the player's stack onto the conveyor's start stack, as long as the
// player has a baby and the conveyor has room.
#include "base/Ref.h"
#include "stacks/StackInteractableZone.h"

class ConveyorInputInteractable : public StackInteractableZone {
public:
    // Scene setting, required: the conveyor's start stack.
    Engine::Ref<StackPresenter> _conveyorStack;

protected:
    void InteractAction(StackPresenter& enteredStack) override;
    bool CanInteract(StackPresenter& enteredStack) override;
};
