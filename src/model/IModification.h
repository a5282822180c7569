#pragma once
// What the rest of the game may read of an upgrade track.
#include "model/ModificationType.h"

namespace Cradlewick::Model {

template <class T>
class IModification {
public:
    virtual ~IModification() = default;

    // The value of the level reached.
    virtual T CurrentModificationValue() const = 0;
    virtual ModificationType Type() const = 0;
};

}  // namespace Cradlewick::Model
