#pragma once
#include "stacks/Stackable.h"

namespace StackTesting {

// A stack item whose kind the test sets.
class TestStackable final : public Stackable {
public:
    StackableType Type() const override { return type; }
    StackableType type = StackableType::Baby;
};

}  // namespace StackTesting
