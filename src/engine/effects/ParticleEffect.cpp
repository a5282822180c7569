/*
 * Starts, stops and lists particle effects, whose state is a playing flag plus the time and place
 * of the last start. Play and OnEnable both start an effect through PlaySelf, which records that
 * start and schedules any timed destruction. OnDisable clears the flag, so enabling the effect
 * again can begin a new burst.
 */
#include "engine/effects/ParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

const std::vector<ParticleEffect*>& ParticleEffect::EnabledEffects(const World& world) {
    return WorldList<ParticleEffect>::Of(world);
}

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
    _listed.Join(GetWorld(), *this);
    if (_playOnAwake) PlaySelf();
}

void ParticleEffect::OnDisable() {
    _playing = false;
    _listed.Leave();
}

void ParticleEffect::PlaySelf() {
    // Without this return, a repeated Play would move the running burst's time and place and start
    // another countdown.
    if (_playing) return;
    _playing = true;
    _playedAt = GetWorld().Time();
    _playedFrom = GetTransform().Position();
    if (_destroyAfter > 0.0f) StartRoutine(DestroyLater(_destroyAfter));
}

Routine ParticleEffect::DestroyLater(float seconds) {
    co_await WaitForSeconds{seconds};
    GetWorld().Destroy(GetGameObject());
}

}  // namespace Engine
