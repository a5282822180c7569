/*
 * Joins the world's surface when switched on, unless already joined; switching off leaves that
 * same surface, then drops the crowd index and holdouts.
 */
#include "engine/nav/NavBlocker.h"

#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"

namespace Engine {

void NavBlocker::OnEnable() {
    if (NavMeshSurface* surface = NavMeshSurface::Of(GetWorld()); surface && !_surface) surface->Add(*this);
}

void NavBlocker::OnDisable() {
    if (NavMeshSurface* surface = _surface.Get()) surface->Remove(*this);
    _surface.Reset();
    _crowdIndex = -1;
    _hasLast = false;
    _unyielding.clear();
}

}  // namespace Engine
