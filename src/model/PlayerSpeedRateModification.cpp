/*
 * Supplies the player's speed factors; level 0 is already owned, so the first upgrade offered is
 * the 200 row.
 */
#include "model/PlayerSpeedRateModification.h"

#include <string>

namespace Cradlewick::Model {

PlayerSpeedRateModification::PlayerSpeedRateModification() : Modification(std::string(GUID)) {}

std::vector<ModificationData<float>> PlayerSpeedRateModification::Data() const {
    return {{100, 1.0f}, {200, 1.1f}, {300, 1.2f}, {400, 1.3f}};
}

}  // namespace Cradlewick::Model
