/*
 * Turns 32-bit engine draws into floats, integers and disc points; all share one engine, so call
 * order decides the results.
 */
#include "engine/core/Random.h"

namespace Engine {

float Random::Value() {
    return static_cast<float>(static_cast<double>(_engine()) / static_cast<double>(std::mt19937::max()));
}

float Random::Range(float min, float max) {
    const float value = min + (max - min) * Value();
    return max >= min ? glm::clamp(value, min, max) : glm::clamp(value, max, min);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{std::mt19937::max()} + 1) / span * span;
    // With span 10 the limit is 4294967290, so the top six draws are redrawn.
    std::uint64_t draw;
    do {
        draw = _engine();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        // Braces fix the evaluation order: x is drawn before y.
        const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace Engine
