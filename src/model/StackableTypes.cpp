/*
 * Answers whether a kind belongs to a set by linear search; an empty set contains nothing, so it
 * admits no item.
 */
#include "model/StackableTypes.h"

#include <algorithm>
#include <utility>

namespace Cradlewick::Model {

StackableTypes::StackableTypes(std::vector<StackableType> stackableTypes)
    : _stackableTypes(std::move(stackableTypes)) {}

bool StackableTypes::Contains(StackableType type) const {
    return std::find(_stackableTypes.begin(), _stackableTypes.end(), type) != _stackableTypes.end();
}

}  // namespace Cradlewick::Model
