#pragma once
// The names of the upgrade tracks as the analytics events, the timeline and the state dump give them:
// the names of the track table (ModificationTypeTable.h), which match the enumerators of the game's own.
#include <string_view>

#include "model/ModificationType.h"

// Throws ArgumentOutOfRangeError("type") for a type the track table has no row for.
std::string_view ModificationTypeName(Cradlewick::Model::ModificationType type);
