#pragma once
// GameObject: a node of the scene. It owns its transform and its components; the world owns it.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Engine {

class Component;
class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    World& GetWorld() const { return *_world; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Deactivating disables the components of this object and its descendants and ends their routines.
    void SetActive(bool active);
    // Destruction requested; the object and its components stay usable until the end of the frame.
    bool IsDestroying() const { return _destruction != Destruction::None; }
    // Its destruction steps are running: components added now are never created, and objects created
    // or moved under it go with it.
    bool InDestructionBatch() const { return _destruction == Destruction::InBatch; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // The first T on this object or its descendants (depth first, in sibling order).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Transform;
    friend class World;
    friend class Component;

    Component& Attach(std::unique_ptr<Component> component, bool hasUpdate, bool hasLateUpdate);
    void OnHierarchyActivityChanged(bool wasActive);
    void PropagateActivity(bool active);

    enum class Destruction : std::uint8_t { None, Requested, InBatch };

    World* _world;
    std::string _name;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    Destruction _destruction = Destruction::None;
    std::size_t _worldIndex = 0;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    // Named through T: Component is incomplete here.
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...), T::template OverridesUpdate<T>(),
                                  T::template OverridesLateUpdate<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (auto* typed = dynamic_cast<T*>(c.get()); typed) return typed;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components)
        if (auto* typed = dynamic_cast<T*>(c.get()); typed) found.push_back(typed);
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const Transform* child : _transform.Children())
        if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !_activeInHierarchy) return found;
    found = GetComponents<T>();
    for (const Transform* child : _transform.Children()) {
        auto more = child->GetGameObject().GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

}  // namespace Engine
