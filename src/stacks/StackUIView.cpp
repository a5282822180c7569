#include "stacks/StackUIView.h"

void StackUIView::Init(Cradlewick::Model::StackStorage& stack, IStackableContainer& stackableContainer) {
    _stack = &stack;
    _stackableContainer = &stackableContainer;
    if (const auto* object = dynamic_cast<const Engine::Object*>(&stackableContainer)) _containerLife = object->Life();
    _stackableContainer->Added().Subscribe(this, &StackUIView::OnAdded);
    _stackableContainer->Removed().Subscribe(this, &StackUIView::OnRemoved);
    Render(_stack->Count(), _stack->Capacity(), _stackableContainer->FindTopPositionY());
}

void StackUIView::OnEnable() { Enable(); }

// Only Init subscribes, so an indicator disabled once stops following its stack for good.
void StackUIView::OnDisable() {
    if (_stack && (!_containerLife || _containerLife->alive)) {
        _stackableContainer->Added().Unsubscribe(this, &StackUIView::OnAdded);
        _stackableContainer->Removed().Unsubscribe(this, &StackUIView::OnRemoved);
    }
    Disable();
}

// The presenter changes its model before its view, so the count already tells the change.
void StackUIView::OnAdded(Stackable*) {
    Render(_stack->Count(), _stack->Capacity(), _stackableContainer->FindTopPositionY());
}

void StackUIView::OnRemoved() { Render(_stack->Count(), _stack->Capacity(), _stackableContainer->FindTopPositionY()); }
