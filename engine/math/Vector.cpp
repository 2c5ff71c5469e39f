/*
 * Works out the interpolation, projection, angle and rotation maths of the vector and quaternion
 * helpers. Where a direction is needed, several functions test for a near-zero input first and
 * return zero or identity, because dividing by its length would give NaN. Euler builds on
 * AngleAxis, EulerAngles undoes the same order of turns, and RotateTowards measures with Angle
 * before it slerps.
 */
#include "engine/math/Vector.h"

#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "engine/math/Mathf.h"

namespace engine {

namespace Vec3 {

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 d = target - current;
    float m = glm::length(d);
    // Landing on the target exactly prevents overshoot, and the zero test keeps the division below
    // from being 0/0.
    if (m <= maxDistance || m == 0.0f) return target;
    return current + d / m * maxDistance;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float m2 = glm::dot(v, v);
    if (m2 > maxLength * maxLength) return v / std::sqrt(m2) * maxLength;
    return v;
}

Vector3 Project(const Vector3& v, const Vector3& n) {
    // Dividing by the squared length lets `n` have any length above the cutoff.
    float m2 = glm::dot(n, n);
    if (m2 < 1e-12f) return Vector3(0.0f);
    return n * (glm::dot(v, n) / m2);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) {
    return v - Project(v, n);
}

float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos gives NaN.
    float c = Mathf::Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    // Forward to right about up has a cross product along +y, so the result is +90.
    float s = glm::dot(axis, glm::cross(from, to));
    return s < 0.0f ? -a : a;
}

float SignedYaw(const Vector3& from, const Vector3& to) {
    // Headings are measured from +z towards +x. From 170 to -170 degrees the raw difference is
    // -340, which the loops bring to 20.
    float a = std::atan2(to.x, to.z) - std::atan2(from.x, from.z);
    while (a > 3.14159265f) a -= 6.2831853f;
    while (a < -3.14159265f) a += 6.2831853f;
    return a * 57.2957795f;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime) {
    Vector3 out;
    for (int i = 0; i < 3; ++i) out[i] = Mathf::SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime);
    return out;
}

}  // namespace Vec3

namespace Quat {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Vec3::Normalized(axis);
    if (n == Vector3(0.0f)) return identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion Euler(float x, float y, float z) {
    // The rightmost factor acts first. EulerAngles relies on this order, so the two must change
    // together.
    return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}

Vector3 EulerAngles(const Quaternion& q) {
    // Decompose R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    float sx = -m[2][1];
    sx = Mathf::Clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Within about 0.26 degrees of straight up or down, y and z turn about the same line, so z is
    // set to 0 and y takes the whole turn.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float r) {
        float d = r * Mathf::Rad2Deg;
        d = std::fmod(d, 360.0f);
        if (d < 0.0f) d += 360.0f;
        // Adding 360 to a tiny negative angle can round to exactly 360, which must become 0.
        if (d >= 360.0f) d -= 360.0f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Vec3::Normalized(forward);
    if (f == Vector3(0.0f)) return identity;
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-10f) {
        // forward parallel to up: pick any right-angle vector
        r = glm::cross(std::fabs(f.y) < 0.9f ? Vec3::up : Vec3::right, f);
    }
    r = glm::normalize(r);
    // Recomputing up from the other two axes keeps the matrix orthonormal when `up` was not at
    // right angles to `forward`.
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Vec3::Normalized(from), b = Vec3::Normalized(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) return identity;
    float d = glm::dot(a, b);
    if (d > 0.999999f) return identity;
    // Opposite vectors have no unique axis between them, so a half turn about any perpendicular
    // will do; up serves when `a` lies along right.
    if (d < -0.999999f) {
        Vector3 axis = glm::cross(Vec3::right, a);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vec3::up, a);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    return glm::rotation(a, b);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Mathf::Clamp01(t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping the sign blends along the shorter arc.
    Quaternion bb = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + bb * t);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(glm::dot(a, b));
    d = Mathf::Min(d, 1.0f);
    // Rotations closer than about 0.16 degrees count as equal, so RotateTowards then snaps to its
    // target and never divides by zero.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

}  // namespace Quat

}  // namespace engine
