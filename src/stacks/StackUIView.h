#pragma once
// StackUIView: base of a stack's fill indicator. Its presenter binds it once to the stack's model and
// view; from then on it redraws on every addition and removal the view reports, until it is disabled.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "model/StackStorage.h"
#include "stacks/IStackableContainer.h"

class Stackable;

class StackUIView : public Engine::Component {
public:
    void Init(Cradlewick::Model::StackStorage& stack, IStackableContainer& stackableContainer);

protected:
    virtual void Render(int currentCount, int capacity, float topPositionY) = 0;
    virtual void Enable() {}
    virtual void Disable() {}

    void OnEnable() override;
    void OnDisable() override;

    Cradlewick::Model::StackStorage* _stack = nullptr;
    IStackableContainer* _stackableContainer = nullptr;

private:
    void OnAdded(Stackable* stackable);
    void OnRemoved();

    Engine::Subscriptions _containerSubscriptions;
};
