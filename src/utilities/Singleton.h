#pragma once
// Singleton<T>: base of a component of which one instance lives at a time, reached through Instance().
//
//   class AnalyticsSender : public Singleton<AnalyticsSender> {
//       void OnInstanceCreate() override { ... }   // instead of OnCreate
//   };
//   if (auto sender = AnalyticsSender::Instance()) sender->Send(...);
//
// - The first T to be created becomes the instance. A T created while another instance lives (the
//   copy a reloaded scene brings along) deactivates its object at once and destroys it at the end of
//   the frame: none of its steps after creation run (no OnEnable, no OnStart), and its OnInstanceCreate
//   and OnInstanceDestroy never run. So a scene may always carry its copy, whether or not an instance
//   survived from the scene before.
// - An instance whose object is already being destroyed does not count: a copy created in the same
//   frame takes over (the old one still gets OnInstanceDestroy when it goes).
// - The instance lets go when it is destroyed; Instance() then reads empty until the next T is created.
//   It is a weak handle, so it reads empty also after the world that held it is gone.
// - `_dontDestroyOnLoad` (scene setting, default true, read when the instance is created): the
//   instance's object is kept when the scene is unloaded and another loaded (World::DontDestroyOnLoad):
//   it keeps running, and the copy the next scene brings removes itself as above. It is destroyed with
//   the world. Only a root object can be kept: an instance with the setting on a child object throws
//   InvalidOperationError when it is created (put it on a root, or clear the setting). A copy is never
//   kept.
//
// One instance per T in the process (there is one world at a time in the game). T derives from
// Singleton<T>; OnCreate and OnDestroy belong to the base (final), T uses the two hooks instead.
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

template <class T>
class Singleton : public Engine::Component {
public:
    // Scene setting: keep the instance across scene loads (see above).
    bool _dontDestroyOnLoad = true;

    // The live instance, or empty.
    static Engine::Ref<T> Instance() { return _instance; }
    static bool HasInstance() { return static_cast<bool>(_instance); }

    // Whether this is the instance (a copy that destroys itself is not).
    bool IsInstance() const { return _instance.Get() == static_cast<const T*>(this); }
    bool SurvivesSceneLoads() const { return _dontDestroyOnLoad; }

protected:
    Singleton() = default;

    // The instance's creation and destruction steps.
    virtual void OnInstanceCreate() {}
    virtual void OnInstanceDestroy() {}

    void OnCreate() final {
        T* current = _instance.Get();
        if (current && !current->GetGameObject().IsDestroying()) {
            Engine::GameObject& object = GetGameObject();
            object.SetActive(false);
            GetWorld().Destroy(object);
            return;
        }
        // Asked first: a refused keep leaves no instance behind.
        if (_dontDestroyOnLoad) GetWorld().DontDestroyOnLoad(GetGameObject());
        _instance = Engine::Ref<T>(static_cast<T*>(this));
        _wasInstance = true;
        OnInstanceCreate();
    }

    void OnDestroy() final {
        if (!_wasInstance) return;
        // A copy may have taken over already (this one was being destroyed when it came).
        if (IsInstance()) _instance.Reset();
        OnInstanceDestroy();
    }

private:
    inline static Engine::Ref<T> _instance;
    bool _wasInstance = false;
};
