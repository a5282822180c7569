#pragma once
// The player-speed track's presenter; its one listener is the player's movement, registered on every
// enabling (so the saved rate reaches the player as the scene starts).
#include "base/Ref.h"
#include "shop/ModificationPresenter.h"
#include "model/PlayerSpeedRateModification.h"

class PlayerMovement;

class PlayerSpeedModificationPresenter
    : public ModificationPresenter<Cradlewick::Model::PlayerSpeedRateModification, float> {
public:
    // Scene setting, required.
    Engine::Ref<PlayerMovement> _movement;

    void Wire(const UpgradeTrackScene& scene) override { _movement = scene.movement; }

protected:
    void Enabled() override;
};
