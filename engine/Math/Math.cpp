/*
 * Builds and takes apart rotations, and blends numbers, vectors and colours with the fraction
 * clamped to 0..1. Angles pass in and out in degrees and become radians only inside. Euler and
 * EulerAngles share one axis order, so a change to one needs the same change in the other.
 */
#include "engine/Math/Math.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Engine::Math {

Quaternion Euler(const Vector3& d) {
    const Quaternion qx = glm::angleAxis(d.x * Deg2Rad, Right);
    const Quaternion qy = glm::angleAxis(d.y * Deg2Rad, Up);
    const Quaternion qz = glm::angleAxis(d.z * Deg2Rad, Forward);
    return qy * qx * qz;
}

// fmod keeps the sign, so -90 is lifted to 270. A result within 0.0005 of a full turn becomes 0,
// or rounding noise just below zero would read as nearly 360.
static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 359.9995f) r = 0;
    return r;
}

Vector3 EulerAngles(const Quaternion& q) {
    // R = Ry * Rx * Rz; read x from the (1,2) element, then y and z from the rest.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX), y, z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole yaw into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // With x at 90 only y - z can be told, at -90 only y + z: (90, 30, 10) comes back as (90,
        // 20, 0), the same rotation.
        z = 0;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::dot(forward, forward) < 1e-12f) return Identity;
    const Vector3 z = glm::normalize(forward);
    Vector3 x = glm::cross(up, z);
    // An `up` that is zero or parallel to forward gives no sideways axis, so a world axis well
    // away from z takes its place.
    if (glm::dot(x, x) < 1e-12f) x = glm::cross(std::abs(z.y) < 0.9f ? Up : Right, z);
    x = glm::normalize(x);
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = glm::normalize(from), b = glm::normalize(to);
    const float d = glm::dot(a, b);
    if (d > 0.999999f) return Identity;
    if (d < -0.999999f) {
        // Opposite directions leave the axis open: any perpendicular serves for the half turn, and
        // Up steps in when `a` lies along Right.
        Vector3 axis = glm::cross(Right, a);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Up, a);
        return glm::angleAxis(Pi, glm::normalize(axis));
    }
    return glm::normalize(glm::rotation(a, b));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are one rotation, hence the abs; the min keeps rounding above 1 from turning acos
    // into NaN. The dot is the cosine of half the angle, so 0.7071 gives 90 degrees.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * Rad2Deg;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// The tolerance is 1e-6 up to magnitude 1, then grows in proportion: 0.001 at 1000.
bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

}  // namespace Engine::Math
