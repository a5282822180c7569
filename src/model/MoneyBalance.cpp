#include "model/MoneyBalance.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "model/Errors.h"

namespace Cradlewick::Model {

MoneyBalance::MoneyBalance() : SavedObject(std::string(SaveKey)) {}

void MoneyBalance::Add(int value) {
    if (value <= 0) throw ArgumentOutOfRangeError("value");
    // Wide arithmetic: a huge credit must not wrap the balance negative.
    const std::int64_t sum = std::int64_t{_value} + value;
    _value = static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
    Changed.Raise();
}

void MoneyBalance::Spend(int value) {
    if (value <= 0) throw ArgumentOutOfRangeError("value");
    _value = static_cast<int>(std::max<std::int64_t>(std::int64_t{_value} - value, 0));
    Changed.Raise();
}

// The game never saves a negative balance; a damaged record must not start the player in debt.
void MoneyBalance::OnLoad(const MoneyBalance& loadedObject) { _value = std::max(loadedObject._value, 0); }

}  // namespace Cradlewick::Model
