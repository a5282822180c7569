#pragma once
// Kind of an item that can lie in a stack. The values are fixed: scene data and saves refer to them.
#include <cstdint>

namespace Cradlewick::Model {

enum class StackableType : std::int32_t {
    Baby = 0,
    BabyInDiapers = 1,
    Dollar = 2,
};

}  // namespace Cradlewick::Model
