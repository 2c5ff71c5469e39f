#pragma once
// The ground contact of a wheel. A wheel that touches nothing reports a zero normal.
#include "engine/math/Vector.h"

namespace engine {

class Collider;

struct WheelHit {
    Vector3 point{0.0f};        // where the tyre touches the ground
    Vector3 normal{0.0f};       // ground normal there; zero when airborne
    Vector3 forwardDir{0.0f};   // rolling direction on the ground
    float force = 0.0f;         // suspension force, N (the tyre's load)
    // (surface speed of the tyre - ground speed) / max(|ground speed|, 1 m/s) along forwardDir:
    // 0 while rolling, positive while spinning, -1 for a locked wheel sliding forwards.
    float forwardSlip = 0.0f;
    // Sideways sliding of the contact: atan(lateral speed / max(|rolling speed|, 1 m/s)), radians.
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr;  // what the wheel stands on
};

}  // namespace engine
