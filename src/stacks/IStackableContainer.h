#pragma once
// The observable side of a stack view, as its fill indicator sees it.
#include "base/Event.h"

class Stackable;

class IStackableContainer {
public:
    // An item has been taken in and started moving to its place.
    virtual Engine::Observable<Stackable*>& Added() = 0;
    // An item has been taken out.
    virtual Engine::Observable<>& Removed() = 0;
    // World height of the highest item, items in flight counted where they are; never below 0.
    virtual float FindTopPositionY() const = 0;

protected:
    ~IStackableContainer() = default;
};
