/*
 * Tracks what is left to pay on a zone and signals the unlock, whether a payment or a loaded save
 * brings the cost to zero.
 */
#include "model/BuyZone.h"

#include <string>
#include <utility>

namespace Cradlewick::Model {

BuyZone::BuyZone(int totalCost, std::string guid) : SavedObject(std::move(guid)), _dynamicCost(totalCost) {}

void BuyZone::ReduceCost(int value) {
    _dynamicCost.Subtract(value);
    if (_dynamicCost.CurrentCost() == 0) Unlocked.Raise();
}

void BuyZone::OnLoad(const BuyZone& loadedObject) {
    _dynamicCost = loadedObject._dynamicCost;
    if (_dynamicCost.CurrentCost() == 0) Unlocked.Raise();
}

std::string BuyZone::Damage() const {
    const std::string damage = _dynamicCost.Damage();
    // Prefixes the nested path, as in "$._dynamicCost._currentCost is below 0".
    return damage.empty() ? damage : "$._dynamicCost." + damage;
}

}  // namespace Cradlewick::Model
