/*
 * Evaluates tyre grip as two straight segments and a flat tail.
 */
#include "engine/physics/WheelFrictionCurve.h"

#include <cmath>

namespace engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::fabs(slip);
    if (s <= extremumSlip) return extremumSlip > 0.0f ? extremumValue * s / extremumSlip : extremumValue;
    if (s >= asymptoteSlip) return asymptoteValue;
    // Here extremumSlip < s < asymptoteSlip, so the divisor is positive; default fields at slip
    // 0.6 give 0.75.
    float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    return extremumValue + (asymptoteValue - extremumValue) * t;
}

}  // namespace engine
