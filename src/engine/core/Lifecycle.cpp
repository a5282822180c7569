// The lifecycle transitions of components (the state machine of Lifecycle.h) and the destruction of
// objects. Nothing else changes a component's state.
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace Engine {

// --- creation, enabling, starting -----------------------------------------------------------------

void World::Activate(Component& component) {
    if (component._state != LifecycleState::Uncreated) {
        Refresh(component);
        return;
    }
    const GameObject& object = *component._gameObject;
    if (!object.ActiveInHierarchy() || object.InDestructionBatch()) return;
    if (_buildDepth > 0) {
        // Created when the build closes, after the builder has set its fields (a component queued
        // twice is created once all the same).
        _pendingCreation.emplace_back(&component);
        return;
    }
    Create(component);
}

template <class F>
void World::RunStep(F&& step) {
    StepErrors errors;
    {
        StepScope scope(*this);
        errors.Step(step);
    }
    errors.Rethrow();
}

void World::Create(Component& component) {
    component._state = LifecycleState::Created;
    if (component._hasUpdate) {
        component._updateSlot = _updaters.size();
        _updaters.push_back(&component);
    }
    if (component._hasLateUpdate) {
        component._lateUpdateSlot = _lateUpdaters.size();
        _lateUpdaters.push_back(&component);
    }
    // A throwing OnCreate leaves it created but not enabled: its creation failed, and enabling would
    // run on what it did not set up. A later change of its setting or its object's activity enables it.
    RunStep([&] { component.OnCreate(); });
    Refresh(component);
}

void World::Deactivate(Component& component) {
    _routines.StopAllOf(&component);
    Refresh(component);
}

void World::Refresh(Component& component) {
    const GameObject& object = *component._gameObject;
    const bool on = component._enabled && object.ActiveInHierarchy() && !object.InDestructionBatch();
    // The state changes before the step runs: a step that nests sees it and does not repeat it.
    switch (component._state) {
        case LifecycleState::Created:
            if (!on) return;
            component._state = LifecycleState::Enabled;
            _pendingStart.emplace_back(&component);
            RunStep([&] { component.OnEnable(); });
            return;
        case LifecycleState::Disabled:
            if (!on) return;
            component._state = LifecycleState::Running;
            RunStep([&] { component.OnEnable(); });
            return;
        case LifecycleState::Enabled:
            if (on) return;
            component._state = LifecycleState::Created;  // its start is still owed
            RunStep([&] { component.OnDisable(); });
            return;
        case LifecycleState::Running:
            if (on) return;
            component._state = LifecycleState::Disabled;
            RunStep([&] { component.OnDisable(); });
            return;
        case LifecycleState::Uncreated:   // created by Activate only
        case LifecycleState::Destroying:  // never enabled again
        case LifecycleState::Destroyed:
            return;
    }
}

void World::RunPendingStarts() {
    StepErrors errors;
    while (!_pendingStart.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(_pendingStart);
        for (const Ref<Component>& ref : batch) {
            Component* component = ref.Get();
            // One disabled before its start (back to Created) gets it when it is enabled again; one
            // queued twice starts once.
            if (!component || component->_state != LifecycleState::Enabled) continue;
            component->_state = LifecycleState::Running;
            StepScope step(*this);
            errors.Step([&] { component->OnStart(); });
        }
    }
    errors.Rethrow();
}

// --- destruction -----------------------------------------------------------------------------------

LifecycleState World::BeginDestroy(Component& component) {
    const LifecycleState was = component._state;
    component._state = LifecycleState::Destroying;
    _routines.StopAllOf(&component);
    return was;
}

void World::DestroyPending() {
    // Destruction steps may destroy more; keep going until nothing is left.
    StepErrors errors;
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(_destroyComponents);
        for (const Ref<Component>& ref : components)
            if (Component* c = ref.Get()) errors.Walk([&] { DestroyComponentNow(*c); });
        std::vector<Ref<GameObject>> requested;
        requested.swap(_destroyObjects);
        std::vector<GameObject*> objects;
        for (const Ref<GameObject>& ref : requested)
            if (GameObject* o = ref.Get()) objects.push_back(o);
        if (!objects.empty()) errors.Walk([&] { DestroyNow(objects); });
    }
    CompactEveryFrameLists();
    errors.Rethrow();
}

void World::CompactEveryFrameLists() {
    if (!std::exchange(_everyFrameListsHaveHoles, false)) return;
    auto compact = [](std::vector<Component*>& list, std::size_t Component::*slot) {
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->*slot = i;
    };
    compact(_updaters, &Component::_updateSlot);
    compact(_lateUpdaters, &Component::_lateUpdateSlot);
}

void World::ForgetComponent(Component& component) {
    _everyFrameListsHaveHoles = true;
    if (component._updateSlot != Component::kNoSlot) _updaters[component._updateSlot] = nullptr;
    if (component._lateUpdateSlot != Component::kNoSlot) _lateUpdaters[component._lateUpdateSlot] = nullptr;
    component._updateSlot = component._lateUpdateSlot = Component::kNoSlot;
}

void World::DestroyComponentNow(Component& component) {
    if (component._state >= LifecycleState::Destroying) return;
    const LifecycleState was = BeginDestroy(component);
    StepErrors errors;
    StepScope scope(*this);
    if (IsOn(was)) errors.Step([&] { component.OnDisable(); });
    if (was != LifecycleState::Uncreated) errors.Step([&] { component.OnDestroy(); });
    component._state = LifecycleState::Destroyed;
    ForgetComponent(component);
    GameObject& object = *component._gameObject;
    auto& list = object._components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        if (component._hearsTriggers) --object._triggerListeners;
        list.erase(it);  // frees the component
        object.RefreshTypes();
    }
    errors.Rethrow();
}

void World::JoinDestruction(GameObject& object) {
    if (object.InDestructionBatch()) return;
    // Breadth first: parents before their children.
    const std::size_t first = _batch.size();
    object._destruction = GameObject::Destruction::InBatch;
    _batch.push_back(&object);
    for (std::size_t i = first; i < _batch.size(); ++i) {
        for (Transform* child : _batch[i]->GetTransform().Children()) {
            GameObject& go = child->GetGameObject();
            if (go.InDestructionBatch()) continue;
            go._destruction = GameObject::Destruction::InBatch;
            _batch.push_back(&go);
        }
    }
}

void World::DestroyNow(const std::vector<GameObject*>& objects) {
    // The whole batch is disabled before anything is destroyed, and destroyed before anything is freed:
    // a component unsubscribing in OnDisable from a neighbour that goes in the same batch finds it whole.
    // Objects created or moved under a dying one meanwhile join the batch and go in a further round.
    // Components are not freed while the steps run, so the raw pointers below stay valid.
    for (GameObject* object : objects) JoinDestruction(*object);
    StepErrors errors;
    StepScope scope(*this);
    std::vector<std::pair<Component*, LifecycleState>> doomed;
    for (std::size_t done = 0; done < _batch.size();) {
        const std::size_t end = _batch.size();
        doomed.clear();
        for (std::size_t i = done; i < end; ++i) {
            // Index loops: stopping a routine may run code that adds components.
            GameObject& object = *_batch[i];
            for (std::size_t k = 0; k < object._components.size(); ++k) {
                Component& component = *object._components[k];
                doomed.emplace_back(&component, BeginDestroy(component));
            }
        }
        for (const auto& [component, was] : doomed)
            if (IsOn(was)) errors.Step([c = component] { c->OnDisable(); });
        for (const auto& [component, was] : doomed) {
            if (was != LifecycleState::Uncreated) errors.Step([c = component] { c->OnDestroy(); });
            component->_state = LifecycleState::Destroyed;
            ForgetComponent(*component);
        }
        done = end;
    }

    // Unlink: from surviving parents (or the root list), then within the batch, so nothing freed is
    // reachable from what stays and nothing stays reachable from what is freed.
    for (GameObject* object : _batch) {
        Transform& transform = object->GetTransform();
        if (!transform._parent || !transform._parent->GetGameObject().InDestructionBatch()) transform.Detach();
    }
    for (GameObject* object : _batch) {
        object->_transform._parent = nullptr;
        object->_transform._children.clear();
    }
    std::vector<GameObject*> batch;
    batch.swap(_batch);
    for (auto it = batch.rbegin(); it != batch.rend(); ++it) RemoveObject(**it);
    errors.Rethrow();
}

void World::RemoveObject(GameObject& object) {
    const std::size_t index = object._worldIndex;
    std::unique_ptr<GameObject> owned = std::move(_objects[index]);
    if (index + 1 != _objects.size()) {
        _objects[index] = std::move(_objects.back());
        _objects[index]->_worldIndex = index;
    }
    _objects.pop_back();
    owned.reset();
}

}  // namespace Engine
