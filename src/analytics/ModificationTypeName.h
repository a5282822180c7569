#pragma once
// The enumerator names of the upgrade tracks ("BirthSpeed", "PlayerSpeed", "MotherSpeed"), as the
// analytics events name the upgrades bought.
#include <string_view>

#include "model/ModificationType.h"

// Throws ArgumentOutOfRangeError("type") for a value that names no enumerator.
std::string_view ModificationTypeName(Cradlewick::Model::ModificationType type);
