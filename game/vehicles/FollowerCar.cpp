#include "game/vehicles/FollowerCar.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace game {

using engine::Vector3;

void FollowerCar::Initialize(engine::Transform* slot) {
    positionToFollow = slot;
}

void FollowerCar::FixedUpdate() {
    engine::Transform* slot = positionToFollow.Get();
    if (!slot || holding) return;
    engine::Transform& self = transform();
    const float step = engine::Time::fixedDeltaTime();
    const Vector3 target = slot->position();
    // Whole metres, so a follower that has nearly arrived settles instead of creeping.
    const int d = int(std::trunc(engine::Vec3::Distance(self.position(), target)));

    if (d > kJumpDistance) self.SetPosition(target - slot->forward() * kJumpBehind);
    if (float(d) <= minDistance) return;

    // The gap from before the jump sets the pace, so a follower that just jumped closes in fast.
    const float k = std::clamp(step * float(d) * DistanceSmoothness, 0.0f, 1.0f);
    const Vector3 position = self.position() + k * (target - self.position());
    self.SetPosition(position);

    // Right on the slot there is no direction to face: keep the heading it has.
    const Vector3 toSlot = target - position;
    if (glm::dot(toSlot, toSlot) < 1e-8f) return;
    const engine::Quaternion look = engine::Quat::LookRotation(toSlot, self.up());
    self.SetRotation(engine::Quat::Lerp(self.rotation(), look, std::clamp(step * smoothness, 0.0f, 1.0f)));
}

}  // namespace game
