#pragma once
// MoneyCollector: takes notes out of the money zones the player stands in, one per zone per physics
// step (newest first), flies each to the magnet and credits it to the money holder on arrival. The
// collection effect plays while notes are being taken and stops when a zone is empty or left.
#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"

namespace Engine {
class ParticleEffect;
}
class MoneyHolder;
class MoneyMagnit;
class MoneyZone;
class MoneyZoneTrigger;

class MoneyCollector : public Engine::Component {
public:
    // Scene settings.
    Engine::Ref<MoneyMagnit> _magnit;
    Engine::Ref<MoneyHolder> _moneyHolder;
    Engine::Ref<MoneyZoneTrigger> _trigger;
    Engine::Ref<Engine::ParticleEffect> _effect;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStay(MoneyZone* moneyZone);
    void OnExit(MoneyZone* moneyZone);
    void OnDollarAttracted(int value);

    Engine::Subscriptions _subscriptions;
};
