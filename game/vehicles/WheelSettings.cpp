/*
 * Copies the settings onto a wheel collider, with spring and damper going into its nested
 * suspensionSpring; the range checks are in VisitFields, not here.
 */
#include "game/vehicles/WheelSettings.h"

#include "engine/physics/WheelCollider.h"

namespace game {

void WheelSettings::ApplyTo(engine::WheelCollider& wheel) const {
    wheel.radius = radius;
    wheel.mass = mass;
    wheel.suspensionDistance = suspensionDistance;
    wheel.suspensionSpring.spring = spring;
    wheel.suspensionSpring.damper = damper;
    wheel.forceAppPointDistance = forceAppPointDistance;
    wheel.forwardFriction = forwardFriction;
    wheel.sidewaysFriction = sidewaysFriction;
}

}  // namespace game
