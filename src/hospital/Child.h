#pragma once
// Child: the baby a mother gives birth to, a stack item. It starts as a Baby and becomes a BabyInDiapers
// on the conveyor; once on a child table it tells its mother where it waits. The world owns it; stacks
// and its mother only refer to it.
#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/GameObject.h"
#include "stacks/Stackable.h"

class StackPresenter;

class Child : public Stackable {
public:
    StackableType Type() const override { return _type; }

    // From now on a BabyInDiapers: hides the plain baby's part and shows the crawler's.
    void Transformate();
    // Raises StartWaitingMother with the table's stack it has just been put on.
    void WaitMother(StackPresenter& tableStack);

    // (this child, the table's stack).
    Engine::Event<Child*, StackPresenter*> StartWaitingMother;

    // Template settings, both required: the part shown as a plain baby and as a baby in diapers.
    Engine::Ref<Engine::GameObject> _diaper;
    Engine::Ref<Engine::GameObject> _crawlers;

private:
    StackableType _type = StackableType::Baby;
};
