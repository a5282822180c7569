#pragma once
// MotherBedList: the unlocked beds, in the order of their unlocking. It is the unlockable object of every
// bed buy zone: each unlock makes one bed from the bed template and this list adds it. Only grows.
#include <vector>

#include "base/Ref.h"
#include "economy/UnlockableReference.h"
#include "hospital/MotherBed.h"

class MotherBedList : public UnlockableReference<MotherBed> {
public:
    const std::vector<Engine::Ref<MotherBed>>& MotherBeds() const { return _motherBeds; }
    int Count() const { return static_cast<int>(_motherBeds.size()); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUnlocked(MotherBed* bed) { _motherBeds.emplace_back(bed); }

    std::vector<Engine::Ref<MotherBed>> _motherBeds;
    Engine::Subscription _onUnlocked;
};
