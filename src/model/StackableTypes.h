#pragma once
// One type set: the kinds of item that may lie in a stack together. A configuration asset, shared by
// the stacks that list it and read-only at run time. Order and repetitions of the kinds mean nothing.
#include <vector>

#include "model/StackableType.h"

namespace Cradlewick::Model {

class StackableTypes {
public:
    StackableTypes() = default;
    explicit StackableTypes(std::vector<StackableType> stackableTypes);

    bool Contains(StackableType type) const;

private:
    std::vector<StackableType> _stackableTypes;
};

}  // namespace Cradlewick::Model
