#pragma once
// GameObject: a node of the scene. It owns its transform and its components; the world owns it.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/Ref.h"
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
    // Marked by World::DontDestroyOnLoad: UnloadScene leaves it (and its tree) alone.
    bool IsKeptAcrossLoads() const { return _keptAcrossLoads; }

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
    friend class Physics;

    Component& Attach(std::unique_ptr<Component> component, std::uint32_t typeId, bool hasUpdate, bool hasLateUpdate,
                      bool hearsTriggers);

    // A small number per component type, from 1, set during static initialisation (read without a
    // guard). Read before it is set it is 0, which lookups treat as unknown.
    static std::uint32_t NextComponentTypeId();
    template <class T>
    static inline const std::uint32_t kComponentTypeId = NextComponentTypeId();

    // A set of exact component types by id, for ids 1 to kTypeSetSize - 1; `beyond` stands for any other
    // id (0, unknown, or too large), which no set excludes.
    static constexpr std::uint32_t kTypeSetSize = 256;
    struct TypeSet {
        std::uint64_t words[kTypeSetSize / 64] = {};
        bool beyond = false;
        void Add(std::uint32_t type) {
            if (type == 0 || type >= kTypeSetSize)
                beyond = true;
            else
                words[type / 64] |= std::uint64_t{1} << (type % 64);
        }
    };
    // What As<T> has learnt about exact types, per thread (lookups belong to the thread that runs the
    // world): whether each is a T and where its T sits from its Component, the same for every object of
    // that type; and the set of those that are not a T.
    struct Known {
        std::int8_t match = 0;  // 0 not known yet, 1 a T, -1 not a T
        std::ptrdiff_t offset = 0;
    };
    struct Lookup {
        std::vector<Known> known;
        TypeSet notT;
    };
    template <class T>
    static Lookup& LookupOf() {
        thread_local Lookup lookup;
        return lookup;
    }
    // False when every component type of this object is known not to be a T: a lookup that finds
    // nothing (a trigger asking each visitor for its T) then walks no list.
    template <class T>
    bool MayHold() const;
    void RefreshTypes();
    // `component` as a T, or null. A component of exactly type T is one at once; for any other type
    // whether it is a T is told once by dynamic_cast and remembered per (T, type), since it is the same
    // for every component of that type. C is Component, named through a parameter because it is
    // incomplete here.
    template <class T, class C>
    static T* As(C* component);
    void OnHierarchyActivityChanged(bool wasActive);
    void PropagateActivity(bool active);

    enum class Destruction : std::uint8_t { None, Requested, InBatch };

    World* _world;
    std::string _name;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    TypeSet _types;  // of _components
    // How many of them override a trigger report: reports to an object without any skip its components.
    std::size_t _triggerListeners = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _keptAcrossLoads = false;
    Destruction _destruction = Destruction::None;
    std::size_t _worldIndex = 0;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    // Named through T: Component is incomplete here.
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...), kComponentTypeId<T>,
                                  T::template OverridesUpdate<T>(), T::template OverridesLateUpdate<T>(),
                                  T::template OverridesTriggers<T>()));
}

template <class T, class C>
T* GameObject::As(C* component) {
    const std::uint32_t type = component->_typeId;
    if (type == 0) return dynamic_cast<T*>(component);
    if constexpr (std::is_base_of_v<C, T>) {
        if (type == kComponentTypeId<T>) return static_cast<T*>(component);
        if constexpr (std::is_final_v<T>) return nullptr;
    }
    // Told once per exact type (Lookup); a lookup that matched once is an addition after.
    Lookup& lookup = LookupOf<T>();
    if (type >= lookup.known.size()) lookup.known.resize(type + 1);
    Known& entry = lookup.known[type];
    if (entry.match == 0) {
        T* typed = dynamic_cast<T*>(component);
        entry.match = typed ? 1 : -1;
        if (typed)
            entry.offset = reinterpret_cast<char*>(typed) - reinterpret_cast<char*>(component);
        else if (type < kTypeSetSize)
            lookup.notT.Add(type);
        return typed;
    }
    return entry.match > 0 ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + entry.offset) : nullptr;
}

template <class T>
bool GameObject::MayHold() const {
    if (_types.beyond) return true;
    const TypeSet& notT = LookupOf<T>().notT;
    for (std::size_t i = 0; i < std::size(_types.words); ++i)
        if (_types.words[i] & ~notT.words[i]) return true;
    return false;
}

template <class T>
T* GameObject::GetComponent() const {
    if (!MayHold<T>()) return nullptr;
    for (const auto& c : _components)
        if (T* typed = As<T>(c.get())) return typed;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    if (!MayHold<T>()) return found;
    for (const auto& c : _components)
        if (T* typed = As<T>(c.get())) found.push_back(typed);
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
