#pragma once
// Stackable: base of every item that can lie in a stack (babies, dollar notes). Items are scene
// objects compared by identity; stacks and views only refer to them, and learn through Destroyed that
// one goes away while they still hold it.
#include "base/Event.h"
#include "engine/core/Component.h"
#include "model/IStackable.h"
#include "model/StackableType.h"

using Cradlewick::Model::StackableType;

class Stackable : public Engine::Component, public Cradlewick::Model::IStackable {
public:
    StackableType Type() const override = 0;

    // The item is being destroyed: raised from its destruction step, while it is still whole. Whoever
    // holds the item subscribes while holding it and lets go of it here.
    Engine::Observable<Stackable*>& Destroyed() { return _destroyed; }

    // The item behind a model entry; every item in a stack is a Stackable.
    static Stackable* From(Cradlewick::Model::IStackable* item) { return static_cast<Stackable*>(item); }

protected:
    // Final, so that no item can forget to report its end to the stacks holding it.
    void OnDestroy() final { _destroyed.Raise(this); }

private:
    Engine::Event<Stackable*> _destroyed;
};

// Whether `component` is in the destruction now under way: a stack going together with its items has
// nothing to re-lay or report.
inline bool IsBeingDestroyed(const Engine::Component& component) {
    return component.State() == Engine::LifecycleState::Destroying || component.State() == Engine::LifecycleState::Destroyed;
}
