#pragma once
// World: owns the scene's objects and runs the frame.
//
// One frame (Frame(dt)):
//   1. fixed steps of 0.02 s of scaled time, as many as the elapsed time calls for (at most enough to
//      cover 1/3 s); each runs the fixed-step systems (the physics step and its trigger reports)
//   2. every-frame updates of all enabled components (scaled delta time, capped at 1/3 s)
//   3. routines resume
//   4. frame systems (tweens) advance
//   5. after-frame updates
//   6. deferred destruction: objects destroyed during the frame (Destroy, UnloadScene) or queued
//      between frames are disabled and destroyed, children with them (also those created or moved under
//      them by the destruction steps); references to them read as empty from then on
//   7. the preference store commits the sets of the frame
// Starts of components that became enabled run before the fixed steps and again before the updates.
//
// When objects are freed: only at the end of a frame (6), when the host applies between frames
// (RunBetweenFrames), and in the world's destructor; never while component code may be on the stack.
//
// A step that throws (StepErrors.h), in any walk: the walk goes on with the rest, the frame goes on with
// its remaining slots, and the first error leaves Frame at the end, after the commit. The store keeps
// what every completed step set and drops what the throwing step set, so what is saved matches the
// objects in memory. The throwing step leaves its component in the state it was entering (a throwing
// OnStart still counts as started); a throwing routine ends.
//
// Building: objects and components created inside a build scope (LoadScene, Instantiate, or an explicit
// BuildScope) get their creation and enabling steps when the outermost scope closes, after the builder
// has set their fields. Outside any scope a component is created and enabled inside AddComponent.
//
// Services: the per-world state of the modules above this one (the physics, the tweens, the lists of
// drawable shapes and virtual cameras, the navigation surface's slot) is one object of its type per
// world, made on first use by Service<T>() and owned by the world. Nothing of a world lives in static
// state, so a world freed leaves nothing behind and two worlds never see each other's. The destructor
// frees every object first and then the services, newest first: components unregister from their
// services while they are destroyed, so every service outlives every object, and a service that made
// another from its constructor goes before the one it relies on.
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/StepErrors.h"
#include "engine/core/Template.h"

namespace Engine {

class Component;

// A system that runs in the fixed step (the physics).
class FixedStepSystem {
public:
    virtual ~FixedStepSystem() = default;
    virtual void FixedStep(float fixedDeltaTime) = 0;
};

// A system that advances once per frame after the routines (the tweens).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Advance(float deltaTime) = 0;
};

struct WorldSettings {
    std::uint32_t seed = 1;
};

class World {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    explicit World(WorldSettings settings = {});
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // Objects.
    GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    std::vector<Transform*>& RootTransforms() { return _roots; }
    std::size_t ObjectCount() const { return _objects.size(); }
    GameObject* Find(std::string_view name) const;

    // Building.
    class BuildScope {
    public:
        explicit BuildScope(World& world) : _world(&world), _exceptions(std::uncaught_exceptions()) {
            ++_world->_buildDepth;
        }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
        // A build left by an error only closes: its components stay queued, uncreated, until the next
        // build closes (no step runs while the error unwinds).
        ~BuildScope() noexcept(false) {
            if (std::uncaught_exceptions() > _exceptions)
                --_world->_buildDepth;
            else
                _world->EndBuild();
        }

    private:
        World* _world;
        int _exceptions;
    };
    // Builds a scene: `build` creates objects and sets fields; then every component is created and
    // enabled, then every start runs.
    void LoadScene(const std::function<void(World&)>& build);
    // Destroys every object except those kept across scene loads, as Destroy does: the objects go at the
    // end of the frame (the next one when called between frames), or when the host applies between
    // frames. A scene is replaced between frames by RunBetweenFrames([&] { UnloadScene(); }), then LoadScene.
    void UnloadScene();
    // Keeps `object`, a root object, and everything under it through UnloadScene and so into the next
    // scene: none of it is disabled or destroyed, its components keep their updates and routines. Kept
    // objects are destroyed with the world (their steps run in its destructor), or by Destroy as any
    // object. The mark belongs to the object as a root: moving it under another object drops it (it
    // then goes with that object's tree), and whatever is moved under a kept root is kept with it.
    // Throws InvalidOperationError for an object that has a parent (keep its root instead).
    void DontDestroyOnLoad(GameObject& object);

    template <class T>
    T& Instantiate(const Template<T>& recipe, const Vec3& position = Vec3s::Zero,
                   const Quat& rotation = kIdentityRotation, Transform* parent = nullptr);

    // The frame. An error thrown by a step leaves Frame once the frame is done (see above).
    void Frame(float deltaTime);
    // The host's input between frames (a click, a key): `hostCall` runs as one step inside one store
    // batch; then what it destroyed or unloaded is destroyed, and the batch is committed once. Its
    // error, as a frame's, leaves after the commit. Only the host calls it, between frames and outside
    // every step (else InvalidOperationError). An empty `hostCall` only applies what was queued.
    void RunBetweenFrames(const std::function<void()>& hostCall);
    void RunFrames(int count, float deltaTime);
    bool InFrame() const { return _inFrame; }

    // Time.
    float DeltaTime() const { return _deltaTime; }
    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    std::int64_t FrameCount() const { return _frameCount; }
    float TimeScale() const { return _timeScale; }
    // Negative, endless or no number: 0 (paused), as such a scale would spoil the world's time for good.
    void SetTimeScale(float scale) { _timeScale = scale >= 0.0f && std::isfinite(scale) ? scale : 0.0f; }

    Random& GetRandom() { return _random; }
    RoutineScheduler& Routines() { return _routines; }

    // The world's service of type T, made on first use: T(World&) when T takes the world, else T().
    // Cheap enough for every step (an index into a short table).
    template <class T>
    T& Service();
    // The service of type T if it has been made, else null: for readers that need not make one.
    template <class T>
    T* FindService() const;

    void AddFixedStepSystem(FixedStepSystem& system) { _fixedSystems.push_back(&system); }
    void RemoveFixedStepSystem(FixedStepSystem& system);
    void AddFrameSystem(FrameSystem& system) { _frameSystems.push_back(&system); }
    void RemoveFrameSystem(FrameSystem& system);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void EndBuild();
    // The destructor's end: every object, the kept ones too.
    void DestroyEverything();
    void OnComponentAttached(Component& component) { Activate(component); }

    // The lifecycle transitions (Lifecycle.cpp): the only code that changes a component's state.
    // Its object is (now) active in the hierarchy: created if it is due, then brought in line.
    void Activate(Component& component);
    // Its object left the active hierarchy: its routines end, then it is brought in line.
    void Deactivate(Component& component);
    // Enables or disables a created component to match its setting and its object.
    void Refresh(Component& component);
    void Create(Component& component);
    void RunPendingStarts();
    // Enters Destroying (its routines end) and returns the state it had.
    LifecycleState BeginDestroy(Component& component);
    void DestroyPending();
    // Drops the emptied slots of the every-frame lists and renumbers the rest.
    void CompactEveryFrameLists();
    void DestroyNow(const std::vector<GameObject*>& objects);
    // Adds `object` and its descendants to the running destruction batch.
    void JoinDestruction(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ForgetComponent(Component& component);
    void RemoveObject(GameObject& object);
    // Runs one lifecycle step of a component outside the world's walks (enabling or disabling by
    // SetEnabled, SetActive or AddComponent): rolled back in the store if it throws, and the error goes on.
    template <class F>
    void RunStep(F&& step);

    // Counts the steps of component code running outside a frame (lifecycle steps, routine starts, the
    // host's input), so that nothing is freed under them: RunBetweenFrames refuses to run inside one.
    class StepScope {
    public:
        explicit StepScope(World& world) : _world(world) { ++_world._stepDepth; }
        StepScope(const StepScope&) = delete;
        StepScope& operator=(const StepScope&) = delete;
        ~StepScope() { --_world._stepDepth; }

    private:
        World& _world;
    };

    // A small number per service type, from 0, given on its first use.
    static std::size_t NextServiceTypeId();
    template <class T>
    static std::size_t ServiceTypeId() {
        static const std::size_t id = NextServiceTypeId();
        return id;
    }
    template <class T>
    T& MakeService(std::size_t id);
    void AdoptService(std::size_t id, void* service, void (*destroy)(void*));
    // The destructor's end: the services, newest first (also any one made meanwhile).
    void DestroyServices();

    void RunFrame(float deltaTime, StepErrors& errors);
    // The updates (kLate false) or the late updates of every listed component.
    template <bool kLate>
    void RunEveryFrame(std::vector<Component*>& list, float deltaTime);

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Transform*> _roots;

    int _buildDepth = 0;
    std::vector<Ref<Component>> _pendingCreation;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Component*> _updaters;  // null entries are removed after the destruction step
    std::vector<Component*> _lateUpdaters;
    bool _everyFrameListsHaveHoles = false;  // a component left them since the last compaction
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::vector<GameObject*> _batch;  // the objects whose destruction steps are running now

    std::vector<FixedStepSystem*> _fixedSystems;
    std::vector<FrameSystem*> _frameSystems;

    Random _random;
    RoutineScheduler _routines;
    struct OwnedService {
        std::size_t id;
        void* service;
        void (*destroy)(void*);
    };
    std::vector<void*> _serviceSlots;     // by service type id; null: not made
    std::vector<OwnedService> _services;  // in the order they were made
    float _deltaTime = 0.0f;
    float _timeScale = 1.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _fixedAccumulator = 0.0;
    std::int64_t _frameCount = 0;
    bool _inFrame = false;
    int _stepDepth = 0;
};

template <class T>
T& World::Service() {
    const std::size_t id = ServiceTypeId<T>();
    if (id < _serviceSlots.size())
        if (void* service = _serviceSlots[id]) return *static_cast<T*>(service);
    return MakeService<T>(id);
}

template <class T>
T* World::FindService() const {
    const std::size_t id = ServiceTypeId<T>();
    return id < _serviceSlots.size() ? static_cast<T*>(_serviceSlots[id]) : nullptr;
}

template <class T>
T& World::MakeService(std::size_t id) {
    std::unique_ptr<T> made;
    if constexpr (std::is_constructible_v<T, World&>)
        made = std::make_unique<T>(*this);
    else
        made = std::make_unique<T>();
    T& service = *made;
    AdoptService(id, made.release(), [](void* owned) { delete static_cast<T*>(owned); });
    return service;
}

template <class T>
T& World::Instantiate(const Template<T>& recipe, const Vec3& position, const Quat& rotation, Transform* parent) {
    BuildScope scope(*this);
    GameObject& root = CreateObject(recipe.Name(), parent);
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotation(rotation);
    return recipe.Build(root);
}

}  // namespace Engine
