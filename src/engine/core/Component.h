#pragma once
// Component: behaviour attached to a game object. The world calls the lifecycle steps:
//   OnCreate      once, when the component comes to life (its object active; after the scene or template
//                 that built it has set its fields)
//   OnEnable      each time it becomes enabled and its object active in the hierarchy
//   OnStart       once, before its first OnUpdate
//   OnUpdate      every frame, with the scaled delta time
//   OnLateUpdate  every frame, after all updates, routines and tweens
//   OnDisable     each time it stops being enabled-and-active (also before destruction)
//   OnDestroy     once, when its object (or the component itself) is destroyed at the end of a frame
//   OnTriggerEnter/Stay/Exit  physics reports for a collider on the same object
//   OnValidate    design-time tidying of settings (scene building calls it; no run-time effect)
// The order of the lifecycle steps is a small state machine, described in Lifecycle.h.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Routine.h"

namespace Engine {

class World;
class Transform;
class Collider;
struct RoutineState;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const { return _gameObject->GetTransform(); }
    World& GetWorld() const { return _gameObject->GetWorld(); }

    // The component's own setting; it is on when enabled and its object is active in the hierarchy.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // OnEnable ran and OnDisable has not (false from the moment its destruction begins).
    bool IsActiveAndEnabled() const { return IsOn(_state); }
    LifecycleState State() const { return _state; }

    template <class T>
    T* GetComponent() const {
        return _gameObject->GetComponent<T>();
    }

    // Starts `routine` on this component (running it at once up to its first wait). The routine ends when
    // the object leaves the active hierarchy, also if the component was not created yet. A component
    // whose object is inactive, or whose destruction was requested, starts nothing and gets an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
    void StopAllRoutines();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // The every-frame steps do nothing by default (an override may call them). Only components whose type
    // overrides a step are listed for it, so the others cost nothing per frame.
    virtual void OnUpdate(float deltaTime) { (void)deltaTime; }
    virtual void OnLateUpdate(float deltaTime) { (void)deltaTime; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

public:
    virtual void OnValidate() {}

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;
    friend class Physics;

    void TrackRoutine(const std::shared_ptr<RoutineState>& state);

    // Whether type T overrides the every-frame steps, told from the type of &T::OnUpdate when it is added.
    // Asked here, where Component's own protected steps are in reach: a step out of reach can only have
    // been redeclared by T or a class between, so it counts as overridden.
    template <class T>
    static constexpr bool OverridesUpdate() {
        if constexpr (requires { &T::OnUpdate; })
            return !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)(float)>;
        else
            return true;
    }
    template <class T>
    static constexpr bool OverridesLateUpdate() {
        if constexpr (requires { &T::OnLateUpdate; })
            return !std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)(float)>;
        else
            return true;
    }

    // Whether type T overrides any of the trigger reports; the others are not called with them.
    template <class T>
    static constexpr bool OverridesTriggers() {
        using Report = void (Component::*)(Collider&);
        bool enter = true, stay = true, exit = true;
        if constexpr (requires { &T::OnTriggerEnter; }) enter = !std::is_same_v<decltype(&T::OnTriggerEnter), Report>;
        if constexpr (requires { &T::OnTriggerStay; }) stay = !std::is_same_v<decltype(&T::OnTriggerStay), Report>;
        if constexpr (requires { &T::OnTriggerExit; }) exit = !std::is_same_v<decltype(&T::OnTriggerExit), Report>;
        return enter || stay || exit;
    }

    GameObject* _gameObject = nullptr;
    std::uint32_t _typeId = 0;  // its exact type (GameObject::kComponentTypeId), 0 unknown
    bool _enabled = true;
    LifecycleState _state = LifecycleState::Uncreated;
    bool _destroyRequested = false;  // World::Destroy(component) was called; it goes at the end of the frame
    // Set from its type when added: only components that override a step are listed for it.
    bool _hasUpdate = true;
    bool _hasLateUpdate = true;
    bool _hearsTriggers = true;
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t _updateSlot = kNoSlot;
    std::size_t _lateUpdateSlot = kNoSlot;
    std::vector<std::weak_ptr<RoutineState>> _routines;
    std::size_t _routinesPruneAt = 8;
};

}  // namespace Engine
