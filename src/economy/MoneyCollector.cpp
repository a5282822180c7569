/*
 * Joins the trigger, the zone and the magnet through events: each Stay moves one note from the
 * zone to the magnet, and the magnet's Attracted later credits its value. The balance therefore
 * rises on arrival, not on removal.
 */
#include "economy/MoneyCollector.h"

#include "economy/Dollar.h"
#include "economy/MoneyHolder.h"
#include "economy/MoneyMagnit.h"
#include "economy/MoneyZone.h"
#include "economy/MoneyZoneTrigger.h"
#include "engine/effects/ParticleEffect.h"

void MoneyCollector::OnEnable() {
    _subscriptions += _magnit->Attracted.Subscribe(this, &MoneyCollector::OnDollarAttracted);
    _subscriptions += _trigger->Stay.Subscribe(this, &MoneyCollector::OnStay);
    _subscriptions += _trigger->Exit.Subscribe(this, &MoneyCollector::OnExit);
}

// Notes already in flight still arrive, but are no longer credited by this collector.
void MoneyCollector::OnDisable() { _subscriptions.Clear(); }

void MoneyCollector::OnStay(MoneyZone* moneyZone) {
    // Remove throws on an empty zone, so the count is tested first.
    if (moneyZone->Dollars() == 0) {
        _effect->Stop();
        return;
    }
    // Stay repeats while the player stands here, so a playing effect is left to run on.
    if (!_effect->IsPlaying()) _effect->Play();
    Dollar* note = moneyZone->Remove();
    _magnit->Attract(note);
}

void MoneyCollector::OnExit(MoneyZone*) { _effect->Stop(); }

void MoneyCollector::OnDollarAttracted(int value) { _moneyHolder->AddMoney(value); }
