/*
 * Deactivates its own object once the area is active at full x scale, or gone.
 */
#include "level/looks/LockedAreaLook.h"

void LockedAreaLook::OnLateUpdate(float) {
    const Engine::GameObject* area = _area.Get();
    if (!area || (area->ActiveInHierarchy() && area->GetTransform().LocalScale().x >= 1.0f))
        GetGameObject().SetActive(false);
}
