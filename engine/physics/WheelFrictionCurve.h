#pragma once
// Tyre grip against slip: rises to (extremumSlip, extremumValue), falls to
// (asymptoteSlip, asymptoteValue) and stays there. The value times stiffness times the wheel's
// load is the largest force the tyre can give at that slip.
namespace engine {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;    // slip of the peak: forward slip ratio, or sideways slip angle in rad
    float extremumValue = 1.0f;   // grip coefficient at the peak
    float asymptoteSlip = 0.8f;   // slip from which the grip stays flat
    float asymptoteValue = 0.5f;  // grip coefficient from there on
    float stiffness = 1.0f;       // factor on both grip coefficients

    // The curve's fields, for readers and writers of records that hold one.
    template <class V>
    void VisitFields(V& v) {
        v("extremumSlip", extremumSlip);
        v("extremumValue", extremumValue);
        v("asymptoteSlip", asymptoteSlip);
        v("asymptoteValue", asymptoteValue);
        v("stiffness", stiffness);
    }

    // Grip coefficient (without stiffness) at |slip|.
    float Evaluate(float slip) const;
};

}  // namespace engine
