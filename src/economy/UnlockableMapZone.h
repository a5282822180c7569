#pragma once
// UnlockableMapZone: a hidden floor area. Unlocking activates it and grows it into view; a purchase also
// shows it through the map zone camera on the same object. Buy zones inside the area come to life then.
#include "base/Ref.h"
#include "economy/UnlockableObject.h"
#include "engine/core/GameObject.h"

class MapZoneCamera;

class UnlockableMapZone : public UnlockableObject {
public:
    static constexpr float kGrowDuration = 1.0f;

    // `parent` is not used.
    void Unlock(Engine::Transform& parent, bool onLoad) override;

    // Scene setting: the area's root, inactive until unlocked.
    Engine::Ref<Engine::GameObject> _mapRoot;

protected:
    // Finds the MapZoneCamera on this object; throws InvalidOperationError naming the object without one.
    void OnCreate() override;

private:
    Engine::Ref<MapZoneCamera> _mapZoneCamera;
};
