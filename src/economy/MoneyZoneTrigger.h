#pragma once
// The volume on the player that reports the money zones it overlaps.
#include "economy/MoneyZone.h"
#include "stacks/Trigger.h"

class MoneyZoneTrigger : public Trigger<MoneyZone> {};
