#include "stacks/StackUIView.h"

#include <utility>

#include "base/Errors.h"

void StackUIView::Init(Engine::Ref<Cradlewick::Model::StackStorage> stack,
                       Engine::Ref<IStackableContainer> stackableContainer) {
    if (!stack || !stackableContainer)
        throw Cradlewick::Model::InvalidOperationError("a fill indicator needs a live stack and view");
    _stack = std::move(stack);
    _stackableContainer = std::move(stackableContainer);
    _containerSubscriptions += _stackableContainer->Added().Subscribe(this, &StackUIView::OnAdded);
    _containerSubscriptions += _stackableContainer->Removed().Subscribe(this, &StackUIView::OnRemoved);
    Redraw();
}

Cradlewick::Model::StackStorage* StackUIView::LiveStack() {
    // The owner's model went with it, while the view may still be there and report (or the other way
    // round). The subscriptions are safe to drop, they only hold their events weakly.
    if (_stack.IsGone() || _stackableContainer.IsGone()) {
        _containerSubscriptions.Clear();
        _stack.Reset();
        _stackableContainer.Reset();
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
