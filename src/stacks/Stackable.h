#pragma once
// Stackable: base of every item that can lie in a stack (babies, dollar notes). Items are scene
// objects compared by identity; stacks and views only refer to them.
#include "engine/core/Component.h"
#include "model/IStackable.h"
#include "model/StackableType.h"

using Cradlewick::Model::StackableType;

class Stackable : public Engine::Component, public Cradlewick::Model::IStackable {
public:
    StackableType Type() const override = 0;

    // The item behind a model entry; every item in a stack is a Stackable.
    static Stackable* From(Cradlewick::Model::IStackable* item) { return static_cast<Stackable*>(item); }
};
