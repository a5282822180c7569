#pragma once
// Borrowed<T>: a model object (a timer, a stack's storage) that a view borrows from the component
// owning it, which may sit on another object's tree. It reads as null once that owner is destroyed, so
// the view lets go instead of reaching into freed memory. Without an owner (an object that no scene
// component holds) it reads as what it was given, which must then outlive the borrower.
#include "base/Ref.h"
#include "engine/core/Component.h"

template <class T>
class Borrowed {
public:
    Borrowed() = default;
    Borrowed(T& target, const Engine::Component* owner) : _target(&target), _owner(owner) {}

    T* Get() const { return OwnerGone() ? nullptr : _target; }
    // An owner was given (its identity outlives it) and has been destroyed.
    bool OwnerGone() const { return _owner.Raw() && !_owner; }
    void Reset() {
        _target = nullptr;
        _owner.Reset();
    }

private:
    T* _target = nullptr;
    Engine::Ref<const Engine::Component> _owner;
};
