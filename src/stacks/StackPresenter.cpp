/*
 * Keeps a StackStorage and a StackView in step, changing the storage first. Added is raised when
 * the view reports a finished move, not when AddToStack returns, while Removed is raised within
 * the removal call. OnCreate has to run first, as it builds the storage.
 */
#include "stacks/StackPresenter.h"

#include "model/Errors.h"
#include "stacks/StackUIView.h"
#include "stacks/StackView.h"
#include "stacks/Stackable.h"

using Cradlewick::Model::InvalidOperationError;
using Cradlewick::Model::StackStorage;

void StackPresenter::OnCreate() {
    _stack = std::make_unique<StackStorage>(_stackCapacity, _allTypesThatCanBeAdded);
    if (_stackUIView) _stackUIView->Init(*_stack, *_stackView);
}

void StackPresenter::OnEnable() {
    _onMoveEnded = _stackView->MoveEnded().Subscribe(this, &StackPresenter::OnStackableMoveEnded);
}

// Moves that end while disabled raise no Added.
void StackPresenter::OnDisable() { _onMoveEnded.Reset(); }

void StackPresenter::OnStackableMoveEnded(Stackable* stackable) { Added.Raise(stackable); }

void StackPresenter::AddToStack(Stackable* stackable) {
    // Checked before either side changes, so a refused item leaves both as they were.
    if (!_stack->CanAdd(stackable->Type())) throw InvalidOperationError();
    _stack->Add(stackable);
    _stackView->Add(stackable);
}

void StackPresenter::RemoveFromStack(Stackable* stackable) {
    _stack->Remove(stackable);
    _stackView->Remove(stackable);
    Removed.Raise(stackable);
    if (_stack->Count() == 0) BecameEmpty.Raise();
}

Stackable* StackPresenter::RemoveFromStack(StackableType stackableType) {
    if (!_stack->Contains(stackableType)) throw InvalidOperationError();
    Stackable* stackable = Stackable::From(_stack->FindLast(stackableType));
    RemoveFromStack(stackable);
    return stackable;
}
