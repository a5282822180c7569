#pragma once
// The volume that reports the player's money holder (buy zones, capacity labels).
#include "economy/MoneyHolder.h"
#include "stacks/Trigger.h"

class MoneyHolderTrigger : public Trigger<MoneyHolder> {};
