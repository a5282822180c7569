#pragma once
// StackPresenter: stands for one stack in the scene. It owns the stack's model, keeps the world view in
// step with it, binds the fill indicator to both, and tells the game when items arrive, leave and when
// the stack runs empty. Every transfer between stacks goes through a presenter. An item destroyed while
// in the stack is taken out as RemoveFromStack would (Removed, then BecameEmpty if it was the last),
// except that the item itself is left alone.
#include <memory>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "model/StackStorage.h"
#include "stacks/Stackable.h"

class StackView;
class StackUIView;

class StackPresenter : public Engine::Component {
public:
    // The model counts an item from AddToStack on, before it has landed and Added is raised.
    bool IsFull() const { return _stack->Count() == _stack->Capacity(); }
    int Count() const { return _stack->Count(); }

    bool CanAddToStack(StackableType stackableType) const { return _stack->CanAdd(stackableType); }
    // Puts the item into the model and starts its flight in the view; Added follows when it lands.
    // Throws InvalidOperationError (no message) when CanAddToStack of its kind is false.
    void AddToStack(Stackable* stackable);

    bool CanRemoveFromStack(StackableType stackableType) const { return _stack->Contains(stackableType); }
    // Takes out that very item. Throws InvalidOperationError("stackable not in stack") if it is not here.
    void RemoveFromStack(Stackable* stackable);
    // Takes out the newest item of that kind and returns it. Throws InvalidOperationError (no message)
    // when CanRemoveFromStack of that kind is false.
    Stackable* RemoveFromStack(StackableType stackableType);

    // An item has landed at its place in this stack.
    Engine::Event<Stackable*> Added;
    // An item has been taken out of this stack.
    Engine::Event<Stackable*> Removed;
    // The last item has been taken out.
    Engine::Event<> BecameEmpty;

    // Scene settings.
    Engine::Ref<StackView> _stackView;      // required
    Engine::Ref<StackUIView> _stackUIView;  // optional fill indicator
    int _stackCapacity = 0;
    // Shared with the model by reference, so it is declared before (and outlives) the model.
    Cradlewick::Model::StackStorage::TypeSetList _allTypesThatCanBeAdded;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStackableMoveEnded(Stackable* stackable);
    void OnStackableDestroyed(Stackable* stackable);
    void StopWatching(Stackable* stackable);
    void ReportRemoved(Stackable* stackable);

    std::unique_ptr<Cradlewick::Model::StackStorage> _stack;
    Engine::Subscription _onMoveEnded;
    // The destruction reports of the items in the stack, whether the presenter is enabled or not: the
    // model must never hold an item that is gone.
    std::vector<std::pair<Stackable*, Engine::Subscription>> _onItemDestroyed;
};
