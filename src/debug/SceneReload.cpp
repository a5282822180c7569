/*
 * Runs the kept builder on a world, directly for a first load and after an unload for a requested
 * reload.
 */
#include "debug/SceneReload.h"

#include "base/Errors.h"
#include "engine/core/World.h"

SceneReload::SceneReload(Builder build) : _build(std::move(build)) {}

void SceneReload::Load(Engine::World& world) { world.LoadScene(_build); }

bool SceneReload::ApplyPending(Engine::World& world) {
    if (!_pending) return false;
    if (world.InFrame()) throw Cradlewick::Model::InvalidOperationError("a scene is reloaded between frames only");
    // Cleared first, so a Request made during the unload or build stays pending.
    _pending = false;
    // The old scene goes whole before the new one is built.
    world.RunBetweenFrames([&] { world.UnloadScene(); });
    world.LoadScene(_build);
    return true;
}
