#pragma once
// An item that can lie in a stack, as the engine-free model sees it. The world-side item component
// implements it; stacks hold such items by identity and never own them.
#include "model/StackableType.h"

namespace Cradlewick::Model {

class IStackable {
public:
    // The item's current kind; it may change while the item lies in a stack (a baby gets diapers).
    virtual StackableType Type() const = 0;

protected:
    // Items are owned by the scene, never destroyed through this interface.
    ~IStackable() = default;
};

}  // namespace Cradlewick::Model
