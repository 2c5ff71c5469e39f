/*
 * Turns a push of the stick into steering and speed: WayFor gives the pushed way on the ground as
 * the camera sees it, Toward steers a car to it, and StickFor maps a way back to a stick.
 */
#include "game/vehicles/PointSteering.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {
// Laid on the ground, of unit length (zero stays zero).
Vector3 Flat(const Vector3& v) {
    return engine::Vec3::Normalized(engine::Vec3::Flat(v));
}
}  // namespace

Vector3 PointSteering::WayFor(const Vector2& stick, const Vector3& cameraForward, const Vector3& cameraRight) {
    if (glm::length(stick) < 1e-3f) return Vector3(0.0f);
    // Only the direction survives, so Toward needs the strength separately as push.
    return Flat(Flat(cameraRight) * stick.x + Flat(cameraForward) * stick.y);
}

PointSteering::Drive PointSteering::Toward(const Vector3& aim, float push, const Vector3& carForward,
                                           float& turnSide) {
    Drive d;
    const Vector3 way = Flat(aim), car = Flat(carForward);
    push = std::clamp(push, 0.0f, 1.0f);
    // Flat yields length one or zero, so 0.5 tells them apart; turnSide stays unchanged here.
    if (push < 1e-3f || glm::length(way) < 0.5f || glm::length(car) < 0.5f) return d;
    float off = engine::Vec3::SignedYaw(car, way);
    // Near straight behind, the yaw's sign flips easily, so the last side holds: 179 with turnSide
    // -1 becomes -179.
    if (std::fabs(off) > kBehindDegrees)
        off = (turnSide < 0.0f ? -1.0f : 1.0f) * std::fabs(off);
    else
        turnSide = off < 0.0f ? -1.0f : 1.0f;
    d.steering = engine::Mathf::Clamp(off / kFullLockDegrees, -1.0f, 1.0f);
    d.speedShare = push * (std::fabs(off) > kTurnRoundDegrees ? kTurnRoundShare : 1.0f);
    return d;
}

Vector2 PointSteering::StickFor(const Vector3& way, const Vector3& cameraForward, const Vector3& cameraRight) {
    const Vector3 up = Flat(cameraForward), right = Flat(cameraRight), w = Flat(way);
    const Vector2 s(glm::dot(w, right), glm::dot(w, up));
    const float l = glm::length(s);
    return l > 1e-5f ? s / l : Vector2(0.0f);
}

}  // namespace game
