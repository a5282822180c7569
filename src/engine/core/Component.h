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
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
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

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _enabled && _created && _gameObject->ActiveInHierarchy(); }

    template <class T>
    T* GetComponent() const {
        return _gameObject->GetComponent<T>();
    }

    // Starts `routine` on this component (running it at once up to its first wait). A component whose
    // object is inactive starts nothing and gets an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
    void StopAllRoutines();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate(float deltaTime);
    virtual void OnLateUpdate(float deltaTime);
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

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _startPending = false;
    // OnEnable has run and OnDisable not yet. Steps that nest (a component added or enabled while its
    // object is being activated) must not deliver either step twice.
    bool _enableDelivered = false;
    bool _destroyed = false;  // destruction requested
    // Cleared by the base OnUpdate / OnLateUpdate: components that do not override them leave the lists.
    bool _wantsUpdate = true;
    bool _wantsLateUpdate = true;
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t _updateSlot = kNoSlot;
    std::size_t _lateUpdateSlot = kNoSlot;
    std::vector<std::weak_ptr<RoutineState>> _routines;
    std::size_t _routinesPruneAt = 8;
};

}  // namespace Engine
