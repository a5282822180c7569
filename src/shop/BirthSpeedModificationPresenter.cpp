/*
 * Turns each bed unlock reported while the presenter is enabled into a listener registration, and
 * AddListener sends that bed's listener the current rate at once.
 */
#include "shop/BirthSpeedModificationPresenter.h"

#include "engine/core/GameObject.h"
#include "hospital/MotherBed.h"
#include "hospital/MotherBedList.h"

void BirthSpeedModificationPresenter::Enabled() {
    _onMotherBedUnlocked = _mothedBeds->Unlocked.Subscribe(this, &BirthSpeedModificationPresenter::OnMotherBedUnlocked);
}

void BirthSpeedModificationPresenter::Disabled() { _onMotherBedUnlocked.Reset(); }

void BirthSpeedModificationPresenter::OnMotherBedUnlocked(MotherBed* bed) {
    AddListener(bed->GetGameObject().GetComponentInChildren<Listener>());
}
