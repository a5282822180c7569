#include "stacks/StackUIView.h"

void StackUIView::Init(Cradlewick::Model::StackStorage& stack, IStackableContainer& stackableContainer) {
    _stack = &stack;
    _stackableContainer = &stackableContainer;
    _containerSubscriptions += _stackableContainer->Added().Subscribe(this, &StackUIView::OnAdded);
    _containerSubscriptions += _stackableContainer->Removed().Subscribe(this, &StackUIView::OnRemoved);
    Render(_stack->Count(), _stack->Capacity(), _stackableContainer->FindTopPositionY());
}

void StackUIView::OnEnable() { Enable(); }

// Only Init subscribes, so an indicator disabled once stops following its stack for good.
void StackUIView::OnDisable() {
    _containerSubscriptions.Clear();
    Disable();
}

// The presenter changes its model before its view, so the count already tells the change.
void StackUIView::OnAdded(Stackable*) {
    Render(_stack->Count(), _stack->Capacity(), _stackableContainer->FindTopPositionY());
}

void StackUIView::OnRemoved() { Render(_stack->Count(), _stack->Capacity(), _stackableContainer->FindTopPositionY()); }
