#include "model/BuyZone.h"

#include <utility>

namespace Cradlewick::Model {

BuyZone::BuyZone(int totalCost, std::string guid) : SavedObject(std::move(guid)), _dynamicCost(totalCost) {}

void BuyZone::ReduceCost(int value) {
    _dynamicCost.Subtract(value);
    if (_dynamicCost.CurrentCost() == 0) Unlocked.Raise();
}

void BuyZone::OnLoad(const BuyZone& loadedObject) {
    _dynamicCost = loadedObject._dynamicCost;
    // The game never saves a remainder below 0; such a record has nothing left to pay.
    _dynamicCost.Subtract(0);
    if (_dynamicCost.CurrentCost() == 0) Unlocked.Raise();
}

}  // namespace Cradlewick::Model
