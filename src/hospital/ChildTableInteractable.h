#pragma once
// ChildTableInteractable: the child table's zone. While the player's stack stands in it, one baby in
// diapers per interaction time moves from the player's stack onto the table, where it starts waiting
// for its mother; that can, within the same step, complete a mother's set of waiting children and get
// her out of bed.
#include "base/Ref.h"
#include "stacks/StackInteractableZone.h"

class ChildTableInteractable : public StackInteractableZone {
public:
    // Scene setting, required: the table's stack (accepts BabyInDiapers).
    Engine::Ref<StackPresenter> _tableStack;

protected:
    void InteractAction(StackPresenter& enteredStack) override;
    bool CanInteract(StackPresenter& enteredStack) override;
};
