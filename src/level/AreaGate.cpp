/*
 * Checks the area on each update; with no area the gate opens at once.
 */
#include "level/AreaGate.h"

void AreaGate::OnUpdate(float) {
    Engine::GameObject* area = _area.Get();
    if (!area || (area->ActiveInHierarchy() && area->GetTransform().LocalScale().x >= 1.0f)) GetGameObject().SetActive(false);
}
