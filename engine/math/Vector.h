#pragma once
// Vectors and rotations. The world is y-up with +z forward and +x right (a left-handed frame);
// rotations are glm quaternions, Euler angles in degrees applied z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Vec3 {
inline const Vector3 zero{0, 0, 0};
inline const Vector3 one{1, 1, 1};
inline const Vector3 up{0, 1, 0};
inline const Vector3 down{0, -1, 0};
inline const Vector3 forward{0, 0, 1};
inline const Vector3 back{0, 0, -1};
inline const Vector3 right{1, 0, 0};
inline const Vector3 left{-1, 0, 0};

inline float Magnitude(const Vector3& v) {
    return glm::length(v);
}
inline float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
inline float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
inline float Dot(const Vector3& a, const Vector3& b) {
    return glm::dot(a, b);
}
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}
// Unit vector, or zero for a vector too short to have a direction.
inline Vector3 Normalized(const Vector3& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector3(0.0f);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to 0..1
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
// Unsigned angle in degrees, 0..180.
float Angle(const Vector3& from, const Vector3& to);
// Angle in degrees, positive when turning from `from` to `to` is clockwise about `axis`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
// The vector laid flat on the ground (its y dropped).
inline Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}
// Heading change in degrees from `from` to `to` seen from above, -180..180, positive to the right
// (clockwise); only x and z count.
float SignedYaw(const Vector3& from, const Vector3& to);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime);
}  // namespace Vec3

namespace Quat {
inline const Quaternion identity{1, 0, 0, 0};
// Rotation by Euler angles in degrees: z first, then x, then y.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) {
    return Euler(e.x, e.y, e.z);
}
// Euler angles in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to 0..1
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);   // t clamped, normalised
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees
inline Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}
}  // namespace Quat

}  // namespace engine
