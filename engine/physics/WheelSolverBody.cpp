/*
 * Copies a Bullet body's velocities in Begin and writes them back in End.
 */
#include "engine/physics/WheelSolverBody.h"

namespace engine {

bool WheelSolverBody::Begin(btRigidBody& body) {
    // Reading again here would throw away the pushes already gathered in the copy.
    if (body_ == &body) return false;
    body_ = &body;
    linear_ = body.getLinearVelocity();
    angular_ = body.getAngularVelocity();
    linearFactor_ = body.getLinearFactor();
    angularFactor_ = body.getAngularFactor();
    inverseMass_ = body.getInvMass();
    change = 0.0f;
    wheels = 0;
    settled = false;
    return true;
}

void WheelSolverBody::End() {
    if (!body_) return;
    body_->setLinearVelocity(linear_);
    body_->setAngularVelocity(angular_);
    body_ = nullptr;
}

}  // namespace engine
