#include "engine/core/GameObject.h"

#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/StepErrors.h"
#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name)
    : _world(&world), _name(std::move(name)), _transform(*this, Life()) {}

GameObject::~GameObject() {
    // Components go first, while their object is still whole.
    while (!_components.empty()) _components.pop_back();
}

std::uint32_t GameObject::NextComponentTypeId() {
    static std::atomic<std::uint32_t> next{1};
    return next++;
}

Component& GameObject::Attach(std::unique_ptr<Component> component, std::uint32_t typeId, bool hasUpdate,
                              bool hasLateUpdate, bool hearsTriggers) {
    Component& attached = *component;
    attached._gameObject = this;
    attached._typeId = typeId;
    attached._hasUpdate = hasUpdate;
    attached._hasLateUpdate = hasLateUpdate;
    attached._hearsTriggers = hearsTriggers;
    if (hearsTriggers) ++_triggerListeners;
    _components.push_back(std::move(component));
    _types.Add(typeId);
    _world->OnComponentAttached(attached);
    return attached;
}

void GameObject::RefreshTypes() {
    _types = TypeSet{};
    for (const auto& component : _components) _types.Add(component->_typeId);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    const bool wasActive = _activeInHierarchy;
    _activeSelf = active;
    OnHierarchyActivityChanged(wasActive);
}

void GameObject::OnHierarchyActivityChanged(bool wasActive) {
    const Transform* parent = _transform.Parent();
    const bool active = _activeSelf && (!parent || parent->GetGameObject()._activeInHierarchy);
    // PropagateActivity records the new state itself; a step it runs may flip it again, and that later
    // change must stand.
    if (active != wasActive) PropagateActivity(active);
}

void GameObject::PropagateActivity(bool active) {
    _activeInHierarchy = active;
    // A step that throws stops nothing: the rest of the object and its children follow, then the first
    // error goes on (StepErrors.h).
    StepErrors errors;
    const auto flipped = [&] { return _activeInHierarchy != active; };
    // Index loops: lifecycle steps may add components or children while this runs.
    for (std::size_t i = 0; i < _components.size() && !flipped(); ++i) {
        Component& component = *_components[i];
        errors.Walk([&] {
            if (active) {
                _world->Activate(component);
            } else {
                _world->Deactivate(component);
            }
        });
    }
    // A step that flipped the activity again has finished the job with that call.
    if (!flipped()) {
        const std::vector<Transform*> children = _transform.Children();
        for (Transform* child : children) {
            if (flipped()) break;  // a child's step flipped this object again
            GameObject& go = child->GetGameObject();
            if (go._activeSelf && go._activeInHierarchy != active) errors.Walk([&] { go.PropagateActivity(active); });
        }
    }
    errors.Rethrow();
}

}  // namespace Engine
