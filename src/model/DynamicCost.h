#pragma once
// The full price of a buy zone and what is still to be paid; a nested record of the zone's save.
#include <string>
#include <tuple>

#include "base/JsonRecord.h"

namespace Cradlewick::Model {

class DynamicCost {
public:
    // Throws ArgumentOutOfRangeError("totalCost") for 0 or less.
    explicit DynamicCost(int totalCost);

    int TotalCost() const { return _totalCost; }
    int CurrentCost() const { return _currentCost; }
    // Current cost = max(current - value, 0), without overflow for any int value.
    void Subtract(int value);
    // Why these costs are none the game can reach (a total below 1, a remainder below 0 or above the
    // total), naming the fields; empty when they are its own.
    std::string Damage() const;

    static constexpr auto RecordFields() {
        return std::make_tuple(Engine::Json::Field("_totalCost", &DynamicCost::_totalCost),
                               Engine::Json::Field("_currentCost", &DynamicCost::_currentCost));
    }

private:
    int _totalCost;
    int _currentCost;
};

}  // namespace Cradlewick::Model
