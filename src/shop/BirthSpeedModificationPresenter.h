#pragma once
// The birth-speed track's presenter; its listeners are the beds. Every bed the bed list unlocks (bought,
// or restored while the buy zones start, which is why this presenter subscribes on enabling) registers
// the first modification listener on the bed's object or below it, the bed's interactable zone.
#include "base/Event.h"
#include "base/Ref.h"
#include "shop/ModificationPresenter.h"
#include "model/BirthSpeedRateModification.h"

class MotherBed;
class MotherBedList;

class BirthSpeedModificationPresenter
    : public ModificationPresenter<Cradlewick::Model::BirthSpeedRateModification, float> {
public:
    // Scene setting, required.
    Engine::Ref<MotherBedList> _mothedBeds;

    void Wire(const UpgradeTrackScene& scene) override { _mothedBeds = scene.beds; }

protected:
    void Enabled() override;
    void Disabled() override;

private:
    // Throws InvalidOperationError when the bed carries no listener (a template error).
    void OnMotherBedUnlocked(MotherBed* bed);

    Engine::Subscription _onMotherBedUnlocked;
};
