/*
 * Two layers of subscriptions: the mother's ChildCreated adds one per newborn, and that one is
 * dropped once its child reports a table, when the child joins the waiting list. OnDisable ends
 * only the first layer.
 */
#include "hospital/ChildObserver.h"

#include <algorithm>

#include "hospital/Child.h"
#include "hospital/Mother.h"
#include "stacks/StackPresenter.h"

void ChildObserver::OnEnable() { _onChildCreated = _mother->ChildCreated.Subscribe(this, &ChildObserver::OnChildCreated); }

void ChildObserver::OnDisable() { _onChildCreated.Reset(); }

void ChildObserver::OnChildCreated(Child* child) {
    _onStartWaiting.emplace_back(child, child->StartWaitingMother.Subscribe(this, &ChildObserver::OnChildStartWaiting));
}

void ChildObserver::OnChildStartWaiting(Child* child, StackPresenter* stack) {
    std::erase_if(_onStartWaiting, [child](const auto& entry) { return entry.first.Raw() == child; });
    // A child already listed just gets its new stack, so it never counts twice.
    const auto known = std::find_if(_waitingChilds.begin(), _waitingChilds.end(),
                                    [child](const auto& entry) { return entry.first.Raw() == child; });
    if (known != _waitingChilds.end())
        known->second = stack;
    else
        _waitingChilds.emplace_back(child, stack);
    // With two born, the first arrival compares 1 with 2; the second makes them equal.
    if (static_cast<int>(_waitingChilds.size()) == _mother->ChildCount()) AllChildsWaiting.Raise();
}
