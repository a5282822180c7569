#pragma once
// Sizes the layouts read from their items: items are models of unit size scaled by their transforms.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

// The item's world scale seen from the container, as a direction (through the container's inverse
// rotation and scale).
inline Engine::Vec3 ConvertedScale(const Engine::Transform& container, const Engine::Transform& stackable) {
    return container.InverseTransformVector(stackable.LossyScale());
}
