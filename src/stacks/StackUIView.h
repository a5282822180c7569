#pragma once
// StackUIView: base of a stack's fill indicator. Its presenter binds it once to the stack's model and
// view; from then on it redraws on every addition and removal the view reports, until it is disabled.
// The model is a part of the component that owns it, which may sit on another object: once that owner
// (or the view) is destroyed the indicator lets go of the model and the view and draws no more.
#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "model/StackStorage.h"
#include "stacks/IStackableContainer.h"

class Stackable;

class StackUIView : public Engine::Component {
public:
    // Binds the indicator to a model that an object holds (`Engine::PartRef(presenter, storage)`) and to
    // its view, and draws.
    void Init(Engine::Ref<Cradlewick::Model::StackStorage> stack, Engine::Ref<IStackableContainer> stackableContainer);

protected:
    virtual void Render(int currentCount, int capacity, float topPositionY) = 0;
    virtual void Enable() {}
    virtual void Disable() {}

    void OnEnable() override;
    void OnDisable() override;

private:
    // The bound model, or null when there is none or its owner or the view is gone (then the binding is
    // dropped).
    Cradlewick::Model::StackStorage* LiveStack();
    void Redraw();
    void OnAdded(Stackable* stackable);
    void OnRemoved();

    Engine::Ref<Cradlewick::Model::StackStorage> _stack;
    Engine::Ref<IStackableContainer> _stackableContainer;
    Engine::Subscriptions _containerSubscriptions;
};
