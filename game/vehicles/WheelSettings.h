#pragma once
// Suspension and tyre of one wheel, read from a car template in assets/cars.json. The builder
// hands it to each of the car's four wheel colliders.
#include "engine/physics/WheelFrictionCurve.h"

namespace engine {
class WheelCollider;
}

namespace game {

struct WheelSettings {
    float radius = 0.36f;                // m
    float mass = 20.0f;                  // kg
    float suspensionDistance = 0.2f;     // m of travel below the mount
    float spring = 35000.0f;             // N/m
    float damper = 4000.0f;              // N s/m
    float forceAppPointDistance = 0.3f;  // m above the contact where tyre forces act (less roll)
    // Grip against slip along the tyre (forward slip ratio) and across it (slip angle in rad).
    engine::WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.8f, 1.0f};
    engine::WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.2f};

    // Sets the collider's suspension and tyre to these values.
    void ApplyTo(engine::WheelCollider& wheel) const;

    template <class V>
    void VisitFields(V& v) {
        v("radius", radius);
        v.Check("radius", radius > 0.0f, "must be above 0");
        v("mass", mass);
        v.Check("mass", mass > 0.0f, "must be above 0");
        v("suspensionDistance", suspensionDistance);
        v("spring", spring);
        v("damper", damper);
        v("forceAppPointDistance", forceAppPointDistance);
        v("forwardFriction", forwardFriction);
        v.Check("forwardFriction", Rises(forwardFriction), "needs 0 < extremumSlip < asymptoteSlip");
        v("sidewaysFriction", sidewaysFriction);
        v.Check("sidewaysFriction", Rises(sidewaysFriction), "needs 0 < extremumSlip < asymptoteSlip");
    }

private:
    static bool Rises(const engine::WheelFrictionCurve& c) {
        return c.asymptoteSlip > c.extremumSlip && c.extremumSlip > 0.0f;
    }
};

}  // namespace game
