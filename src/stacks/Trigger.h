#pragma once
// Trigger<T>: a trigger volume that reports only objects carrying a T component (on the other
// collider's own object, not its parents or children), and reports them as that component.
// Zones listen to Enter / Stay / Exit; a subclass may override OnEnter / OnStay / OnExit instead.
// The volume lists the objects inside so that switching it off can report each of them as gone.
#include <algorithm>
#include <vector>

#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

template <class T>
class Trigger : public Engine::Component {
public:
    // Raised with the component of the object that came in, stays in (every physics step) or left.
    Engine::Event<T*> Enter;
    Engine::Event<T*> Stay;
    Engine::Event<T*> Exit;

    // Switches the collider on; objects inside are reported as entering in the next physics step.
    void Enable();
    // Switches the collider off and raises Exit for every listed object, in the order they came in
    // (OnExit is not called). Listed objects destroyed meanwhile are skipped.
    void Disable();

    // The objects reported as inside, in entry order; one reported twice is listed twice.
    const std::vector<Engine::Ref<T>>& EnteredObjects() const { return _enteredObjects; }

protected:
    virtual void OnEnter(T*) {}
    virtual void OnStay(T*) {}
    virtual void OnExit(T*) {}

    // Finds the collider on this object and makes it a trigger. Subclasses that override call this.
    void OnCreate() override;

private:
    void OnTriggerEnter(Engine::Collider& other) final;
    void OnTriggerStay(Engine::Collider& other) final;
    void OnTriggerExit(Engine::Collider& other) final;

    static T* Find(const Engine::Collider& other) { return other.GetGameObject().GetComponent<T>(); }

    Engine::Ref<Engine::Collider> _collider;
    std::vector<Engine::Ref<T>> _enteredObjects;
};

template <class T>
void Trigger<T>::Enable() {
    if (Engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
}

template <class T>
void Trigger<T>::Disable() {
    if (Engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
    // Emptied before the reports, so a handler that switches the volume off again finds nothing to report.
    const std::vector<Engine::Ref<T>> left = std::move(_enteredObjects);
    _enteredObjects.clear();
    for (const Engine::Ref<T>& object : left)
        if (T* component = object.Get()) Exit.Raise(component);
}

template <class T>
void Trigger<T>::OnCreate() {
    _enteredObjects.clear();
    _collider = GetComponent<Engine::Collider>();
    if (Engine::Collider* collider = _collider.Get()) collider->SetTrigger(true);
}

template <class T>
void Trigger<T>::OnTriggerEnter(Engine::Collider& other) {
    T* component = Find(other);
    if (!component) return;
    // Destroyed objects leave without a report; drop what is left of them.
    std::erase_if(_enteredObjects, [](const Engine::Ref<T>& listed) { return !listed; });
    _enteredObjects.emplace_back(component);
    Enter.Raise(component);
    OnEnter(component);
}

template <class T>
void Trigger<T>::OnTriggerStay(Engine::Collider& other) {
    T* component = Find(other);
    if (!component) return;
    Stay.Raise(component);
    OnStay(component);
}

template <class T>
void Trigger<T>::OnTriggerExit(Engine::Collider& other) {
    T* component = Find(other);
    if (!component) return;
    const auto listed = std::find_if(_enteredObjects.begin(), _enteredObjects.end(),
                                     [component](const Engine::Ref<T>& entry) { return entry.Get() == component; });
    if (listed != _enteredObjects.end()) _enteredObjects.erase(listed);
    Exit.Raise(component);
    OnExit(component);
}
