/*
 * Supplies the player-speed track's four levels; TryGetNextModification starts at level 1, so the
 * first price it gives is 200.
 */
#include "model/PlayerSpeedRateModification.h"

namespace Cradlewick::Model {

PlayerSpeedRateModification::PlayerSpeedRateModification() : Modification(ModificationType::PlayerSpeed) {}

std::vector<ModificationData<float>> PlayerSpeedRateModification::Data() const {
    return {{100, 1.0f}, {200, 1.1f}, {300, 1.2f}, {400, 1.3f}};
}

}  // namespace Cradlewick::Model
