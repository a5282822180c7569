#include "model/MoneyBalance.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "base/Errors.h"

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

void MoneyBalance::OnLoad(const MoneyBalance& loadedObject) { _value = loadedObject._value; }

// Add saturates and Spend stops at 0, so no balance below 0 is ever saved.
std::string MoneyBalance::Damage() const { return _value < 0 ? "$._value is below 0" : ""; }

}  // namespace Cradlewick::Model
