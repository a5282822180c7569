#pragma once
// Names the upgrade tracks; each has its row in the track table (ModificationTypeTable.h). The values of
// the game's three are fixed: analytics and scene data refer to them.
#include <cstdint>

namespace Cradlewick::Model {

enum class ModificationType : std::int32_t {
    BirthSpeed = 0,
    PlayerSpeed = 1,
    MotherSpeed = 2,
};

}  // namespace Cradlewick::Model
