/*
 * Reveals a prepared area by activating it and scaling it up, on restore as well as on purchase;
 * the camera is used for a purchase only.
 */
#include "economy/UnlockableMapZone.h"

#include "base/Errors.h"
#include "economy/MapZoneCamera.h"
#include "engine/tween/Tweens.h"

void UnlockableMapZone::OnCreate() {
    _mapZoneCamera = GetComponent<MapZoneCamera>();
    if (!_mapZoneCamera)
        throw Cradlewick::Model::InvalidOperationError("map zone \"" + GetGameObject().Name() +
                                                       "\" needs a MapZoneCamera on its object");
}

void UnlockableMapZone::Unlock(Engine::Transform&, bool onLoad) {
    Engine::Transform& root = _mapRoot->GetTransform();
    // Zeroed before activation, so the area does not come alive at full size.
    root.SetLocalScale(Engine::Vec3s::Zero);
    _mapRoot->SetActive(true);
    Engine::Tweens::Scale(root, 1.0f, kGrowDuration);
    if (!onLoad) _mapZoneCamera->Show();
}
