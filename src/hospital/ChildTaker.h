#pragma once
// ChildTaker: the mother's walk to collect her waiting children. From the frame after Take she walks to
// each child's table in the order the children started waiting (once per child, also when several wait
// on one table), takes it off the table into her container, switches to the carrying pose, and raises
// Completed after the last.
#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "hospital/ChildObserver.h"

class AIMovement;
class MotherAnimation;
class MotherChildContainer;

class ChildTaker : public Engine::Component {
public:
    // Starts the collecting walk over a copy of `childs` and returns.
    void Take(const ChildObserver::WaitingChildList& childs);

    // Every child handed to Take has been taken.
    Engine::Event<> Completed;

    // Template settings, required.
    Engine::Ref<AIMovement> _movement;
    Engine::Ref<MotherChildContainer> _container;
    Engine::Ref<MotherAnimation> _animation;

private:
    Engine::Routine TakeChilds(ChildObserver::WaitingChildList childs);
};
