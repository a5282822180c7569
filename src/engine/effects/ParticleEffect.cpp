/*
 * Each component keeps its own playing flag, and the public calls spread over the object's
 * subtree. Play and OnEnable both start through PlaySelf, which also arms the timed destruction.
 */
#include "engine/effects/ParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

void ParticleEffect::Play() {
    for (ParticleEffect* effect : GetGameObject().GetComponentsInChildren<ParticleEffect>())
        if (effect->IsActiveAndEnabled()) effect->PlaySelf();
}

void ParticleEffect::Stop() {
    for (ParticleEffect* effect : GetGameObject().GetComponentsInChildren<ParticleEffect>(true))
        effect->_playing = false;
}

bool ParticleEffect::IsPlaying() const {
    for (const ParticleEffect* effect : GetGameObject().GetComponentsInChildren<ParticleEffect>())
        if (effect->_playing) return true;
    return false;
}

void ParticleEffect::OnEnable() {
    if (_playOnAwake) PlaySelf();
}

void ParticleEffect::OnDisable() { _playing = false; }

void ParticleEffect::PlaySelf() {
    // Without this return, a second Play would start another countdown beside the running one.
    if (_playing) return;
    _playing = true;
    if (_destroyAfter > 0.0f) StartRoutine(DestroyLater(_destroyAfter));
}

Routine ParticleEffect::DestroyLater(float seconds) {
    // Deactivating the object ends this routine, so the object then outlives the delay.
    co_await WaitForSeconds{seconds};
    GetWorld().Destroy(GetGameObject());
}

}  // namespace Engine
