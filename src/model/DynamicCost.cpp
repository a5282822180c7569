#include "model/DynamicCost.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "model/Errors.h"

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

}  // namespace Cradlewick::Model
