#pragma once
// ParticleBursts: what the renderer draws of the world's particle effects. Every effect is a burst of
// its `_pieces` confetti thrown up and out from where its object stood the moment it started playing
// (ParticleEffect::PlayedAt, PlayedFrom),
// falling back to the floor, shrinking and gone after kLife seconds; the pieces are small turned boxes
// in the game's pastel colours. A piece's path is a function of its index and the time since the start
// only, so a burst looks the same in every run and costs nothing to keep.
#include <vector>

#include "render/ShapeBatches.h"

namespace Engine {
class World;
}

namespace Cradlewick::Render {

struct ParticleBursts {
    static constexpr float kLife = 1.2f;  // seconds from the start until the last piece is gone

    // Appends to `boxes` one instance per piece of every enabled effect of `world` still in its burst.
    static void Gather(const Engine::World& world, std::vector<ShapeInstance>& boxes);
    // Piece `index` of a burst from `origin`, `age` seconds after its start (0 <= age < kLife).
    static ShapeInstance Piece(const Engine::Vec3& origin, int index, float age);
};

}  // namespace Cradlewick::Render
