/*
 * Keeps a stack's model and its world view in step. Additions, removals and destructions change
 * the model first, because the view's events make the indicator redraw from the model's count.
 * Each item is watched from its addition until it leaves, and both ways of leaving end in the same
 * report.
 */
#include "stacks/StackPresenter.h"

#include <algorithm>

#include "base/Errors.h"
#include "stacks/StackUIView.h"
#include "stacks/StackView.h"
#include "stacks/Stackable.h"

using Cradlewick::Model::InvalidOperationError;
using Cradlewick::Model::StackStorage;

void StackPresenter::OnCreate() {
    _stack = std::make_unique<StackStorage>(_stackCapacity, _allTypesThatCanBeAdded);
    if (_stackUIView) _stackUIView->Init(Engine::PartRef(*this, *_stack), _stackView);
}

void StackPresenter::OnEnable() {
    _onMoveEnded = _stackView->MoveEnded().Subscribe(this, &StackPresenter::OnStackableMoveEnded);
}

// An item that lands while the presenter is disabled raises no Added, although the model already
// counts it.
void StackPresenter::OnDisable() { _onMoveEnded.Reset(); }

void StackPresenter::OnStackableMoveEnded(Stackable* stackable) { Added.Raise(stackable); }

void StackPresenter::AddToStack(Stackable* stackable) {
    if (!_stack->CanAdd(stackable->Type())) throw InvalidOperationError();
    _stack->Add(stackable);
    // Watched before the view watches it, so that on its destruction the model lets go first.
    _onItemDestroyed.emplace_back(stackable, stackable->Destroyed().Subscribe(this, &StackPresenter::OnStackableDestroyed));
    _stackView->Add(stackable);
}

void StackPresenter::RemoveFromStack(Stackable* stackable) {
    // Throws for an item not held here, before the watch or the view is touched.
    _stack->Remove(stackable);
    StopWatching(stackable);
    // Completes a flight still under way, so Added can come just before Removed.
    _stackView->Remove(stackable);
    ReportRemoved(stackable);
}

void StackPresenter::OnStackableDestroyed(Stackable* stackable) {
    // A stack destroyed together with its items has no one left to tell.
    if (IsBeingDestroyed(*this)) return;
    _stack->Remove(stackable);
    StopWatching(stackable);
    _stackView->Drop(stackable);
    ReportRemoved(stackable);
}

void StackPresenter::StopWatching(Stackable* stackable) {
    const auto watched = std::find_if(_onItemDestroyed.begin(), _onItemDestroyed.end(),
                                      [stackable](const auto& entry) { return entry.first == stackable; });
    if (watched != _onItemDestroyed.end()) _onItemDestroyed.erase(watched);
}

void StackPresenter::ReportRemoved(Stackable* stackable) {
    Removed.Raise(stackable);
    // Counted after the Removed handlers: if the count fell from 1 to 0 and a handler adds an
    // item, this reads 1 and BecameEmpty is not raised.
    if (_stack->Count() == 0) BecameEmpty.Raise();
}

Stackable* StackPresenter::RemoveFromStack(StackableType stackableType) {
    if (!_stack->Contains(stackableType)) throw InvalidOperationError();
    Stackable* stackable = Stackable::From(_stack->FindLast(stackableType));
    RemoveFromStack(stackable);
    return stackable;
}
