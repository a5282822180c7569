/*
 * Reports an obstacle's switching on and off to its world's surface; without one yet, the
 * surface's OnCreate collects it later.
 */
#include "engine/nav/NavObstacle.h"

#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"

namespace Engine {

void NavObstacle::OnEnable() {
    if (NavMeshSurface* surface = NavMeshSurface::Of(GetWorld()); surface && !_surface) surface->Add(*this);
}

void NavObstacle::OnDisable() {
    if (NavMeshSurface* surface = _surface.Get()) surface->Remove(*this);
    _surface.Reset();
    _carved = 0;
}

}  // namespace Engine
