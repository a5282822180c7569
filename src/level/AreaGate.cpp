/*
 * Polls the area on each update; an empty area reference opens the gate too.
 */
#include "level/AreaGate.h"

void AreaGate::OnUpdate(float) {
    Engine::GameObject* area = _area.Get();
    if (!area || area->ActiveInHierarchy()) GetGameObject().SetActive(false);
}
