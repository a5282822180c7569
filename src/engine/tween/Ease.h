#pragma once
// The project-wide default ease of every tween: out-quadratic.
namespace Engine {

inline float EaseOutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

}  // namespace Engine
