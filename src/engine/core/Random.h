#pragma once
// The game's seeded random source: a run with the same seed draws the same numbers.
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace Engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : _engine(seed) {}
    void Seed(std::uint32_t seed) { _engine.seed(seed); }

    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform integer in [min, max) (max excluded); min when the range is empty.
    int Range(int min, int max);
    // Uniform in [0, 1], both ends included.
    float Value();
    // A point inside the unit circle, its edge included.
    Vec2 InsideUnitCircle();

private:
    std::mt19937 _engine;  // its sequence is fixed by the standard, so runs repeat across builds
};

}  // namespace Engine
