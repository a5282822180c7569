#pragma once
// ShopZone: the shop's floor volume; it reports the player's stack coming in and going out.
#include "stacks/PlayerStackPresenter.h"
#include "stacks/Trigger.h"

class ShopZone : public Trigger<PlayerStackPresenter> {};
