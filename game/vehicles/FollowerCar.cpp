#include "game/vehicles/FollowerCar.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "game/roads/CityFootprint.h"

namespace game {

using engine::Vector3;

void FollowerCar::Initialize(engine::Transform* slot) {
    positionToFollow = slot;
}

engine::Vector3 FollowerCar::Target() const {
    const engine::Transform* slot = positionToFollow.Get();
    if (!slot) return transform().position();
    Vector3 at = slot->position();
    // The city is flat: a car tipped nose-up against a wall swings its rear slots under the road
    // (or, on its roof, over it), and its followers keep to the road meanwhile.
    at.y = std::clamp(at.y, 0.0f, kHighestSlot);
    const engine::Transform* car = slot->parent();
    if (!world || !car || world->Contains(at)) return at;
    // The car stands inside: the slot comes in along the line from the car.
    Vector3 from = car->position();
    from.y = at.y;
    return world->InsideAlong(from, at);
}

void FollowerCar::FixedUpdate() {
    engine::Transform* slot = positionToFollow.Get();
    if (!slot || holding) return;
    engine::Transform& self = transform();
    const float step = engine::Time::fixedDeltaTime();
    const Vector3 target = Target();
    // Whole metres, so a follower that has nearly arrived settles instead of creeping.
    const int d = int(std::trunc(engine::Vec3::Distance(self.position(), target)));

    if (d > kJumpDistance) {
        const Vector3 behind = target - slot->forward() * kJumpBehind;
        self.SetPosition(!world || world->Contains(behind) ? behind : target);
    }
    if (float(d) <= minDistance) return;

    // The gap from before the jump sets the pace, so a follower that just jumped closes in fast.
    const float k = std::clamp(step * float(d) * DistanceSmoothness, 0.0f, 1.0f);
    Vector3 position = self.position() + k * (target - self.position());
    // Gliding round a corner by the fence would cut across it: it takes the inside way at once.
    if (world && !world->Contains(position)) position = target;
    self.SetPosition(position);

    // Right on the slot there is no direction to face: keep the heading it has.
    const Vector3 toSlot = target - position;
    if (glm::dot(toSlot, toSlot) < 1e-8f) return;
    const engine::Quaternion look = engine::Quat::LookRotation(toSlot, self.up());
    self.SetRotation(engine::Quat::Lerp(self.rotation(), look, std::clamp(step * smoothness, 0.0f, 1.0f)));
}

}  // namespace game
