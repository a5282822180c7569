#pragma once
// Names the three upgrade tracks. The values are fixed: analytics and scene data refer to them.
#include <cstdint>

namespace Cradlewick::Model {

enum class ModificationType : std::int32_t {
    BirthSpeed = 0,
    PlayerSpeed = 1,
    MotherSpeed = 2,
};

}  // namespace Cradlewick::Model
