/*
 * Keeps the listener list in step with the spawner: a spawned mother's movement is added and gets
 * the current rate at once, a removed one is taken off.
 */
#include "shop/MotherSpeedModificationPresenter.h"

#include "engine/core/GameObject.h"
#include "hospital/AIMovement.h"
#include "hospital/Mother.h"
#include "hospital/MotherSpawner.h"

void MotherSpeedModificationPresenter::Enabled() {
    _spawnerSubscriptions += _spawner->Spawned.Subscribe(this, &MotherSpeedModificationPresenter::OnMotherSpawner);
    _spawnerSubscriptions += _spawner->Removed.Subscribe(this, &MotherSpeedModificationPresenter::OnMotherRemoved);
}

void MotherSpeedModificationPresenter::Disabled() { _spawnerSubscriptions.Clear(); }

void MotherSpeedModificationPresenter::OnMotherSpawner(Mother* mother) {
    AddListener(mother->GetComponent<AIMovement>());
}

void MotherSpeedModificationPresenter::OnMotherRemoved(Mother* mother) {
    // A mother without the component is passed over here, while OnMotherSpawner lets AddListener
    // throw for her.
    if (AIMovement* movement = mother->GetComponent<AIMovement>()) RemoveListener(movement);
}
