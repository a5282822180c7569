/*
 * Beds are recorded only while this component is enabled.
 */
#include "hospital/MotherBedList.h"

void MotherBedList::OnEnable() { _onUnlocked = Unlocked.Subscribe(this, &MotherBedList::OnUnlocked); }

void MotherBedList::OnDisable() { _onUnlocked.Reset(); }
