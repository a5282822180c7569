#include "model/BirthSpeedRateModification.h"

#include <string>

namespace Cradlewick::Model {

BirthSpeedRateModification::BirthSpeedRateModification() : Modification(std::string(GUID)) {}

// Three levels: births skip the 1.1 step.
std::vector<ModificationData<float>> BirthSpeedRateModification::Data() const {
    return {{100, 1.0f}, {200, 1.2f}, {300, 1.3f}};
}

}  // namespace Cradlewick::Model
