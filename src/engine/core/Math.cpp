#include "engine/core/Math.h"

#include <cmath>

namespace Engine {

namespace {

// glm::angleAxis with its sine and cosine taken in double and rounded once to float: the float sin/cos
// of different C libraries differ in the last bit, and a turn feeds the game's state on every build.
Quat AngleAxis(float radians, const Vec3& axis) {
    const double half = double(radians) * 0.5;
    return Quat(float(std::cos(half)), axis * float(std::sin(half)));
}

}  // namespace

float Atan2(float y, float x) { return float(std::atan2(double(y), double(x))); }

Quat FromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = AngleAxis(r.x, Vec3s::Right);
    const Quat qy = AngleAxis(r.y, Vec3s::Up);
    const Quat qz = AngleAxis(r.z, Vec3s::Forward);
    return qy * qx * qz;
}

float NormalizeAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;  // fmod of a tiny negative value can round up to 360
    return a == 0.0f ? 0.0f : a;    // -0 reads as 0
}

Vec3 ToEuler(const Quat& rotation) {
    // R = Ry * Rx * Rz; glm matrices are column-major, so m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&](int row, int col) { return m[col][row]; };
    const float sinX = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    // In double, rounded once to float, as AngleAxis and Atan2 (the same angles on every build).
    float x = float(std::asin(double(sinX)));
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.9999999f) {
        y = Atan2(at(0, 2), at(2, 2));
        z = Atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: only the sum of y and z is defined; put it all in y.
        y = Atan2(-at(2, 0), at(0, 0));
    }
    return {NormalizeAngle(glm::degrees(x)), NormalizeAngle(glm::degrees(y)), NormalizeAngle(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::dot(forward, forward) < 1e-12f) return kIdentityRotation;
    const Vec3 f = glm::normalize(forward);
    Vec3 right = glm::cross(up, f);
    if (glm::dot(right, right) < 1e-12f) {
        // `up` is parallel to forward: pick any perpendicular right axis.
        right = glm::cross(std::abs(f.y) < 0.99f ? Vec3s::Up : Vec3s::Forward, f);
    }
    right = glm::normalize(right);
    const Vec3 u = glm::cross(f, right);
    glm::mat3 m;
    m[0] = right;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace Engine
