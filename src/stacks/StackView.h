#pragma once
// StackView: shows one stack in the world. It owns the place the items sit in (the container), flies
// every added item from wherever it is into its place, detaches removed items and lets the rest close
// up. Where an item goes and how the rest is laid out again is the business of the layouts, through
// the four overridable operations. The view knows nothing of capacity or item kinds. An item destroyed
// while in the view leaves it as a removed one would, and the rest closes up.
#include <vector>

#include "base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "stacks/IStackableContainer.h"
#include "stacks/Setting.h"
#include "stacks/Stackable.h"

class StackView : public Engine::Component, public IStackableContainer {
public:
    // Takes the item in and starts its fly-in; raises Added at the end, MoveEnded when it arrives.
    void Add(Stackable* stackable);
    // Takes the item out at once (finishing its fly-in first) and lets the rest close up; raises Removed.
    void Remove(Stackable* stackable);
    // Lets go of an item that is being destroyed: it leaves the list and the rest closes up as after
    // Remove (Removed is raised), but its own animations are left to die with it. Its body is taken out
    // of the container only if its object lives on. Does nothing for an item not in the view. The view
    // calls it itself when one of its items reports its destruction; a presenter calls it first, to
    // keep its model ahead of the view.
    void Drop(Stackable* stackable);

    float FindTopPositionY() const override;
    Engine::Observable<Stackable*>& Added() override { return _added; }
    Engine::Observable<>& Removed() override { return _removed; }
    Engine::Observable<Stackable*>& MoveEnded() { return _moveEnded; }

    // The items' transforms in the order they were added.
    const std::vector<Engine::Transform*>& Transforms() const { return _transforms; }

    // Scene settings.
    Engine::Ref<Engine::Transform> _stackContainer;
    float _animationDuration = 0.0f;
    FloatSetting _scalePunch{true, 1.1f};
    FloatSetting _jumpPower{false, 0.0f};

protected:
    // After an item has left and before the rest is sorted.
    virtual void OnRemove() {}
    // End rotation (Euler degrees, local to the container) of an arriving item.
    virtual Engine::Vec3 CalculateEndRotation(Engine::Transform& container, Engine::Transform& stackable);
    // End position (local to the container) of an arriving item; asked before it becomes a child.
    virtual Engine::Vec3 CalculateAddEndPosition(Engine::Transform& container, Engine::Transform& stackable) = 0;
    // Lays the given items out again.
    virtual void Sort(const std::vector<Engine::Transform*>& unsortedTransforms) = 0;

private:
    void TakeOut(std::size_t index);

    std::vector<Engine::Transform*> _transforms;
    // One per entry of _transforms: the item's destruction report.
    std::vector<Engine::Subscription> _onItemDestroyed;
    Engine::Event<Stackable*> _added;
    Engine::Event<Stackable*> _moveEnded;
    Engine::Event<> _removed;
};
