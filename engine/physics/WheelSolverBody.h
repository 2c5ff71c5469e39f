#pragma once
// Engine-internal: a body's velocities as the wheels work on them during one physics step. The
// wheels of a car (and whatever they stand on) push it many times a step, spring and tyre impulses
// over several rounds; those pushes go into this copy, exactly as Bullet's own impulse would change
// the body, and the copy goes back to Bullet once when the wheels are done.
#include <btBulletDynamicsCommon.h>

namespace engine {

class WheelSolverBody {
public:
    // Takes the body's velocities; true the first time in a step (the caller lists the body).
    bool Begin(btRigidBody& body);
    // Gives the velocities back to Bullet and ends the step's work on the body.
    void End();
    bool active() const { return body_ != nullptr; }

    // As btRigidBody::applyImpulse does it, on the copy.
    void Push(const btVector3& impulse, const btVector3& relPos) {
        if (inverseMass_ == btScalar(0.)) return;
        linear_ += impulse * linearFactor_ * inverseMass_;
        angular_ += body_->getInvInertiaTensorWorld() * relPos.cross(impulse * linearFactor_) * angularFactor_;
    }
    const btVector3& linear() const { return linear_; }
    const btVector3& angular() const { return angular_; }

    // A car's rounds of tyre impulses end once a round changed it by less than a little.
    float change = 0.0f;
    int wheels = 0;  // its grounded wheels in this step
    bool settled = false;

private:
    btRigidBody* body_ = nullptr;
    btVector3 linear_{0, 0, 0}, angular_{0, 0, 0};
    btVector3 linearFactor_{1, 1, 1}, angularFactor_{1, 1, 1};
    btScalar inverseMass_ = 0;
};

}  // namespace engine
