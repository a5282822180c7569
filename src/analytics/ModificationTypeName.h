#pragma once
// The names of the upgrade tracks ("BirthSpeed", "PlayerSpeed", "MotherSpeed" and any track added to
// the table), as the analytics events name the upgrades bought: the track table's names.
#include <string_view>

#include "model/ModificationType.h"

// Throws ArgumentOutOfRangeError("type") for a type the track table has no row for.
std::string_view ModificationTypeName(Cradlewick::Model::ModificationType type);
