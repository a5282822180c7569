/*
 * Registers the movement after OnEnable has loaded the track, as AddListener requires.
 */
#include "shop/PlayerSpeedModificationPresenter.h"

#include "player/PlayerMovement.h"

void PlayerSpeedModificationPresenter::Enabled() { AddListener(_movement.Get()); }
