#pragma once
// Math conventions of the engine: y up, z forward, x right (left-handed); Euler angles in degrees,
// applied z, then x, then y, and reported normalised into [0, 360). Rotations use the usual quaternion
// formulas, so rotating +90 degrees about y turns forward (0,0,1) into right (1,0,0). The renderer
// converts to its own convention once.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace Vec3s {
inline constexpr Vec3 Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 One{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 Right{1.0f, 0.0f, 0.0f};
}  // namespace Vec3s

inline const Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// Euler angles (degrees, z then x then y) to a rotation and back.
Quat FromEuler(const Vec3& degrees);
Vec3 ToEuler(const Quat& rotation);
// An angle in degrees reduced into [0, 360).
float NormalizeAngle(float degrees);
// atan2 taken in double and rounded once to float: the float atan2 of different C libraries (glibc's,
// the browser build's) differs in the last bit, and angles feed the game's state on every build.
float Atan2(float y, float x);
// The rotation whose forward axis points along `forward`, with its up axis as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3s::Up);

// Two 2D vectors count as equal when the squared length of their difference is below this.
inline constexpr float kVectorEqualitySqr = 9.99999944e-11f;
inline bool ApproximatelyEqual(const Vec2& a, const Vec2& b) {
    const Vec2 d = a - b;
    return glm::dot(d, d) < kVectorEqualitySqr;
}

}  // namespace Engine
