#include "model/DynamicCost.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "base/Errors.h"

namespace Cradlewick::Model {

DynamicCost::DynamicCost(int totalCost) : _totalCost(totalCost), _currentCost(totalCost) {
    if (totalCost <= 0) throw ArgumentOutOfRangeError("totalCost");
}

void DynamicCost::Subtract(int value) {
    // A zone is unlocked at once by subtracting the int maximum; a negative value raises the cost,
    // which then stops at the int maximum instead of wrapping.
    const std::int64_t remaining = std::int64_t{_currentCost} - value;
    _currentCost = static_cast<int>(std::clamp<std::int64_t>(remaining, 0, std::numeric_limits<int>::max()));
}

// The total is checked at creation, and the game only ever subtracts payments of at least 1 (clamped at
// 0) from the remainder.
std::string DynamicCost::Damage() const {
    if (_totalCost < 1) return "_totalCost is below 1";
    if (_currentCost < 0) return "_currentCost is below 0";
    if (_currentCost > _totalCost) return "_currentCost is above _totalCost";
    return {};
}

}  // namespace Cradlewick::Model
