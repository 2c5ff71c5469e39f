#include "game/vehicles/PlayerCollider.h"

#include <cmath>
#include <stdexcept>

#include "engine/scene/Transform.h"

namespace game {

bool PlayerCollider::IsRotated() const {
    return IsRotated(transform());
}

bool PlayerCollider::IsRotated(const engine::Transform& car) {
    const engine::Vector3 down(0.0f, -1.0f, 0.0f);
    const float upDown = glm::dot(car.up(), down);
    if (upDown > 0.0f) return true;  // the roof points downwards
    return std::fabs(upDown) < 0.125f && std::fabs(glm::dot(car.right(), down)) > 0.825f;
}

engine::Routine PlayerCollider::TimerToRespawn() {
    checkingRotation = true;
    co_await engine::Wait::Seconds(kRecoveryWait);
    checkingRotation = false;  // the next contact may start a new check, whatever happens below
    if (!IsRotated()) co_return;
    if (!rotate) throw std::runtime_error("PlayerCollider : no player controller to set the car upright");
    rotate();
}

void PlayerCollider::OnEnable() {
    // Deactivation stopped any pending check with the routines: start afresh.
    checkingRotation = false;
    StartRoutine(WatchTilt());
}

void PlayerCollider::OnDisable() {
    StopAllRoutines();
    checkingRotation = false;
}

void PlayerCollider::OnCollisionEnter(const engine::Collision&) {
    StartCheck();
}

void PlayerCollider::StartCheck() {
    if (!checkingRotation) StartRoutine(TimerToRespawn());
}

engine::Routine PlayerCollider::WatchTilt() {
    for (;;) {
        co_await engine::Wait::Seconds(kTiltLookInterval);
        if (IsRotated()) StartCheck();
    }
}

}  // namespace game
