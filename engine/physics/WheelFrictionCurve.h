#pragma once
// Tyre grip against slip: rises to (extremumSlip, extremumValue), falls to
// (asymptoteSlip, asymptoteValue) and stays there. The value times stiffness times the wheel's
// load is the largest force the tyre can give at that slip.
namespace engine {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Grip coefficient (without stiffness) at |slip|.
    float Evaluate(float slip) const;
};

}  // namespace engine
