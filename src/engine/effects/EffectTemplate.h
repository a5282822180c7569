#pragma once
// EffectTemplate: a particle effect asset: the recipe of its object tree and the world rotation of its
// root, which every copy keeps. InstantiateEffect places a copy at a world point, without a parent; the
// copy is created and enabled inside the call (so an effect that plays on awake is playing on return).
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleEffect.h"

namespace Engine {

struct EffectTemplate {
    Template<ParticleEffect> recipe;
    Quat rotation = kIdentityRotation;

    explicit operator bool() const { return static_cast<bool>(recipe); }
};

// The template must be set (operator bool); the world owns the copy.
inline ParticleEffect& InstantiateEffect(World& world, const EffectTemplate& effect, const Vec3& position) {
    return world.Instantiate(effect.recipe, position, effect.rotation, nullptr);
}

}  // namespace Engine
