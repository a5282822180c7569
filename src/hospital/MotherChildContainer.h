#pragma once
// MotherChildContainer: where a mother holds the children she has collected, as a vertical pile: the
// i-th child taken (from 0) moves to (0, i * (its local scale y + _space), 0) under the container and
// turns upright, both over _duration. The container refers to the children; once under it, they belong
// to the mother's object and go with it.
#include <vector>

#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class MotherChildContainer : public Engine::Component {
public:
    // Re-parents `addedTransform` under the container (world placement kept) and moves it into place.
    void Add(Engine::Transform& addedTransform);
    int Count() const { return static_cast<int>(_childs.size()); }

    void OnValidate() override;

    // Template settings, 0 and above.
    float _duration = 0.0f;
    float _space = 0.0f;

private:
    std::vector<Engine::Ref<Engine::Transform>> _childs;  // in the order taken
};
