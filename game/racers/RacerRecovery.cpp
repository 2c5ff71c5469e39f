/*
 * Watches a racer with a routine that adds up how long it has been tilted and turns it upright
 * once the wait is reached. One upright or wrecked look clears the count, so only an unbroken tilt
 * leads to SetUpright.
 */
#include "game/racers/RacerRecovery.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/racers/RacerAI.h"
#include "game/vehicles/PlayerCollider.h"

namespace game {

void RacerRecovery::OnEnable() {
    tiltedFor_ = 0.0f;
    StartRoutine(Watch());
}

bool RacerRecovery::IsTilted() const {
    return PlayerCollider::IsRotated(transform());
}

engine::Routine RacerRecovery::Watch() {
    for (;;) {
        co_await engine::Wait::Seconds(kLookInterval);
        const RacerAI* racer = GetComponent<RacerAI>();
        if ((racer && racer->isDestroyed) || !IsTilted()) {
            tiltedFor_ = 0.0f;
            continue;
        }
        tiltedFor_ += kLookInterval;
        // Five tilted looks in a row reach the wait; the small margin keeps float rounding from
        // costing a sixth.
        if (tiltedFor_ + 1e-3f >= kWait) {
            SetUpright();
            tiltedFor_ = 0.0f;
        }
    }
}

void RacerRecovery::SetUpright() {
    engine::Transform& t = transform();
    // The heading it had, read from its forward axis (or its up axis when it stands on its nose).
    engine::Vector3 ahead = t.forward();
    ahead.y = 0.0f;
    // With the nose straight down, forward flattens to zero length, which cannot be normalized.
    if (glm::length(ahead) < 0.1f) ahead = engine::Vector3(t.up().x, 0.0f, t.up().z);
    if (glm::length(ahead) < 0.1f) ahead = engine::Vector3(0.0f, 0.0f, 1.0f);
    t.SetPositionAndRotation(t.position() + engine::Vector3(0.0f, kLift, 0.0f),
                             engine::Quat::LookRotation(glm::normalize(ahead), engine::Vec3::up));
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        // Without this the old motion or spin could tip it over again.
        body->SetVelocity(engine::Vector3(0.0f));
        body->SetAngularVelocity(engine::Vector3(0.0f));
    }
}

}  // namespace game
