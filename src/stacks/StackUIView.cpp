#include "stacks/StackUIView.h"

void StackUIView::Init(Cradlewick::Model::StackStorage& stack, IStackableContainer& stackableContainer,
                       const Engine::Component& owner) {
    Bind(stack, stackableContainer, &owner);
}

void StackUIView::Init(Cradlewick::Model::StackStorage& stack, IStackableContainer& stackableContainer) {
    Bind(stack, stackableContainer, nullptr);
}

void StackUIView::Bind(Cradlewick::Model::StackStorage& stack, IStackableContainer& stackableContainer,
                       const Engine::Component* owner) {
    _stack = Borrowed<Cradlewick::Model::StackStorage>(stack, owner);
    _stackableContainer = &stackableContainer;
    _containerSubscriptions += _stackableContainer->Added().Subscribe(this, &StackUIView::OnAdded);
    _containerSubscriptions += _stackableContainer->Removed().Subscribe(this, &StackUIView::OnRemoved);
    Redraw();
}

Cradlewick::Model::StackStorage* StackUIView::LiveStack() {
    // The owner's model went with it, while the view may still be there and report. The subscriptions
    // are safe to drop, they only hold their events weakly.
    if (_stack.OwnerGone()) {
        _containerSubscriptions.Clear();
        _stack.Reset();
        _stackableContainer = nullptr;
    }
    return _stack.Get();
}

void StackUIView::OnEnable() { Enable(); }

// Only Init subscribes, so an indicator disabled once stops following its stack for good.
void StackUIView::OnDisable() {
    _containerSubscriptions.Clear();
    Disable();
}

// The presenter changes its model before its view, so the count already tells the change.
void StackUIView::Redraw() {
    if (Cradlewick::Model::StackStorage* stack = LiveStack())
        Render(stack->Count(), stack->Capacity(), _stackableContainer->FindTopPositionY());
}

void StackUIView::OnAdded(Stackable*) { Redraw(); }

void StackUIView::OnRemoved() { Redraw(); }
