#pragma once
// StackUIView: base of a stack's fill indicator. Its presenter binds it once to the stack's model and
// view; from then on it redraws on every addition and removal the view reports, until it is disabled.
// The model is borrowed from the component that owns it, which may sit on another object: once that
// owner is destroyed the indicator lets go of the model and the view and draws no more.
#include "base/Event.h"
#include "engine/core/Component.h"
#include "model/StackStorage.h"
#include "stacks/Borrowed.h"
#include "stacks/IStackableContainer.h"

class Stackable;

class StackUIView : public Engine::Component {
public:
    // Binds the indicator to a model that `owner` holds (the presenter) and to its view, and draws.
    void Init(Cradlewick::Model::StackStorage& stack, IStackableContainer& stackableContainer,
              const Engine::Component& owner);
    // The same for a model that no scene object owns; it must outlive the indicator.
    void Init(Cradlewick::Model::StackStorage& stack, IStackableContainer& stackableContainer);

protected:
    virtual void Render(int currentCount, int capacity, float topPositionY) = 0;
    virtual void Enable() {}
    virtual void Disable() {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(Cradlewick::Model::StackStorage& stack, IStackableContainer& stackableContainer,
              const Engine::Component* owner);
    // The bound model, or null when there is none or its owner is gone (then the binding is dropped).
    Cradlewick::Model::StackStorage* LiveStack();
    void Redraw();
    void OnAdded(Stackable* stackable);
    void OnRemoved();

    Borrowed<Cradlewick::Model::StackStorage> _stack;
    // Read at binding and while it reports, so only while it lives.
    IStackableContainer* _stackableContainer = nullptr;
    Engine::Subscriptions _containerSubscriptions;
};
