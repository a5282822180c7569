#pragma once
// The mother-speed track's presenter; its listeners are the mothers' movements, each from the moment
// the spawner makes her until it reports her out of bed. A mother removed keeps the rate she last got.
#include "base/Event.h"
#include "base/Ref.h"
#include "shop/ModificationPresenter.h"
#include "model/MotherSpeedRateModification.h"

class Mother;
class MotherSpawner;

class MotherSpeedModificationPresenter
    : public ModificationPresenter<Cradlewick::Model::MotherSpeedRateModification, float> {
public:
    // Scene setting, required.
    Engine::Ref<MotherSpawner> _spawner;

    void Wire(const UpgradeTrackScene& scene) override { _spawner = scene.spawner; }

protected:
    void Enabled() override;
    void Disabled() override;

private:
    // Throws InvalidOperationError when the mother has no AIMovement (a template error).
    void OnMotherSpawner(Mother* mother);
    void OnMotherRemoved(Mother* mother);

    Engine::Subscriptions _spawnerSubscriptions;
};
