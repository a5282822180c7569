#include "engine/effects/ParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

// The world's enabled effects, kept by the effects as they switch on and off (a world service).
struct ParticleEffect::EnabledList {
    std::vector<ParticleEffect*> effects;
};

ParticleEffect::~ParticleEffect() { Leave(); }

const std::vector<ParticleEffect*>& ParticleEffect::EnabledEffects(const World& world) {
    static const std::vector<ParticleEffect*> none;
    const EnabledList* list = world.FindService<EnabledList>();
    return list ? list->effects : none;
}

// Swap-and-pop; the world's services outlive its objects, so the list is there for every effect leaving it.
void ParticleEffect::Leave() {
    if (!_listedIn) return;
    std::vector<ParticleEffect*>& list = _listedIn->effects;
    ParticleEffect* last = list.back();
    list[_slot] = last;
    last->_slot = _slot;
    list.pop_back();
    _listedIn = nullptr;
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
    Leave();
    _listedIn = &GetWorld().Service<EnabledList>();
    _slot = _listedIn->effects.size();
    _listedIn->effects.push_back(this);
    if (_playOnAwake) PlaySelf();
}

void ParticleEffect::OnDisable() {
    _playing = false;
    Leave();
}

void ParticleEffect::PlaySelf() {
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
