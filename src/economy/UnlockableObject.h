#pragma once
// UnlockableObject: what a buy zone unlocks once paid. `parent` is the unlocking zone's transform;
// `onLoad` is true when the unlock restores a state reached in an earlier run (or an always-unlocked
// zone) rather than a purchase made now, and then the target shows no purchase effects.
#include "economy/UnlockableObjectType.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class UnlockableObject : public Engine::Component {
public:
    UnlockableObjectType Type() const { return _type; }
    virtual void Unlock(Engine::Transform& parent, bool onLoad) = 0;

    // Scene setting.
    UnlockableObjectType _type = UnlockableObjectType::Conveyour;
};
