#pragma once
// The remaining cost of one buy zone, saved under the zone's identifier as
// {"_dynamicCost":{"_totalCost":500,"_currentCost":120}}. The zone is unlocked once the cost is 0.
#include <string>
#include <tuple>

#include "base/Event.h"
#include "base/JsonRecord.h"
#include "model/DynamicCost.h"
#include "model/SavedObject.h"

namespace Cradlewick::Model {

class BuyZone final : public SavedObject<BuyZone> {
public:
    // Throws ArgumentOutOfRangeError("totalCost") for 0 or less.
    BuyZone(int totalCost, std::string guid);
    BuyZone(RecordCopy tag, const BuyZone& other) : SavedObject(tag, other), _dynamicCost(other._dynamicCost) {}

    int TotalCost() const { return _dynamicCost.TotalCost(); }
    int CurrentCost() const { return _dynamicCost.CurrentCost(); }
    // Raises Unlocked on every call that leaves the cost at 0, also when it was 0 already.
    void ReduceCost(int value);

    // Raised by ReduceCost and by a Load that leave the current cost at 0.
    Engine::Event<> Unlocked;

    static constexpr auto RecordFields() {
        return std::make_tuple(Engine::Json::Field("_dynamicCost", &BuyZone::_dynamicCost));
    }

protected:
    // Both costs come from the record: the total given at creation is no longer used.
    void OnLoad(const BuyZone& loadedObject) override;
    // The game writes a total of at least 1 and a remainder from 0 to that total; any other record is
    // damaged and the zone keeps the costs it was created with.
    std::string Damage() const override;

private:
    DynamicCost _dynamicCost;
};

}  // namespace Cradlewick::Model
