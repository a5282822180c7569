#include "model/BirthSpeedRateModification.h"

namespace Cradlewick::Model {

BirthSpeedRateModification::BirthSpeedRateModification() : Modification(ModificationType::BirthSpeed) {}

// Three levels: births skip the 1.1 step.
std::vector<ModificationData<float>> BirthSpeedRateModification::Data() const {
    return {{100, 1.0f}, {200, 1.2f}, {300, 1.3f}};
}

}  // namespace Cradlewick::Model
