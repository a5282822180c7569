/*
 * One routine walks, waits and picks up child by child, resuming across frames until the list is
 * done. An empty list still raises Completed, a frame after Take.
 */
#include "hospital/ChildTaker.h"

#include "hospital/AIMovement.h"
#include "hospital/Child.h"
#include "hospital/MotherAnimation.h"
#include "hospital/MotherChildContainer.h"
#include "stacks/StackPresenter.h"

void ChildTaker::Take(const ChildObserver::WaitingChildList& childs) { StartRoutine(TakeChilds(childs)); }

// Taken by value: the routine outlives the caller's reference.
Engine::Routine ChildTaker::TakeChilds(ChildObserver::WaitingChildList childs) {
    co_await Engine::NextFrame{};
    for (auto& [child, stack] : childs) {
        if (!child || !stack) continue;  // gone with its table: nothing to fetch
        _movement->Move(stack->GetTransform().Position());
        Engine::WaitUntil arrived{[this] { return _movement->Completed(); }};
        co_await arrived;
        // Tested again because the walk took frames, in which either could go.
        if (!child || !stack) continue;
        _animation->KeepItem();
        stack->RemoveFromStack(child.Get());
        _container->Add(child->GetTransform());
    }
    Completed.Raise();
}
