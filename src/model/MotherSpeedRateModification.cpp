/*
 * Supplies the mother-speed track's four levels; TryGetNextModification starts at level 1, so the
 * first price it gives is 200.
 */
#include "model/MotherSpeedRateModification.h"

namespace Cradlewick::Model {

MotherSpeedRateModification::MotherSpeedRateModification() : Modification(ModificationType::MotherSpeed) {}

std::vector<ModificationData<float>> MotherSpeedRateModification::Data() const {
    return {{100, 1.0f}, {200, 1.1f}, {300, 1.2f}, {400, 1.3f}};
}

}  // namespace Cradlewick::Model
