#include "game/vehicles/RoadDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Joystick.h"
#include "game/core/DistrictGate.h"
#include "game/core/GameData.h"
#include "game/roads/RoadObject.h"
#include "game/roads/RoadParent.h"
#include "game/roads/RoadPoint.h"

namespace game {

namespace {
using engine::Vec3::Flat;
using engine::Vec3::SignedYaw;
}  // namespace

void RoadDriver::Start() {
    body_ = GetComponent<engine::Rigidbody>();
    FindClosedDistricts();
    lane.policy.obeysSignals = false;
    lane.policy.yields = false;
    lane.policy.arrivalBase = reachRadius;
    lane.policy.arrivalPerSpeed = 0.0f;
    lane.policy.avoids = [this](const RoadPoint& point) { return Barred(point); };
    // The goal is a racer on the move: the way towards it is chosen at the fork, not a point before.
    lane.policy.choosesOnArrival = true;
    PickNearest();
}

void RoadDriver::FindClosedDistricts() {
    const GameData* data = GameData::Instance();
    const AreaType here = data ? data->CurrentLocation() : AreaType::Town;
    for (const DistrictGate* wall : scene().FindAll<DistrictGate>(true)) {
        if (wall->open()) continue;
        const AreaType far = wall->front() == here ? wall->behind() : wall->front();
        if (far != here) closed_[int(far)] = true;
    }
}

bool RoadDriver::Barred(const RoadPoint& point) const {
    const engine::Transform* parent = point.transform().parent();
    const RoadObject* piece = parent ? parent->gameObject().GetComponent<RoadObject>() : nullptr;
    // A point whose parent carries no RoadObject belongs to no known district and counts as open.
    return piece && closed_[int(piece->AreaType)];
}

void RoadDriver::PickNearest() {
    RoadParent* roads = RoadParent::Instance();
    if (!roads) return;
    const engine::Vector3 at = transform().position();
    const engine::Vector3 ahead = Flat(transform().forward());
    RoadPoint* best = nullptr;
    float bestScore = 0.0f;
    // The nearest point of any district that lies ahead of the car (points behind it would turn it round).
    for (AreaType area : {AreaType::Town, AreaType::Suburbs, AreaType::Desert}) {
        for (RoadObject* piece : roads->RoadsDependingOnArea(area)) {
            for (RoadPoint* point : piece->roadPoints) {
                if (!point || Barred(*point)) continue;
                engine::Vector3 to = Flat(point->transform().position() - at);
                float d = glm::length(to);
                if (d < reachRadius) continue;
                float score = d + (glm::dot(to, ahead) < 0.0f ? 30.0f : 0.0f);
                if (!best || score < bestScore) {
                    best = point;
                    bestScore = score;
                }
            }
        }
    }
    if (best)
        lane.StartAt(best);
    else
        lane.Clear();
}

// How far the road bends at the target: the angle between the way to it and the way on from it.
float RoadDriver::TurnAheadDegrees() const {
    RoadPoint* point = lane.currentTarget.Get();
    if (!point) return 0.0f;
    const engine::Vector3 here = Flat(point->transform().position() - transform().position());
    float sharpest = 0.0f;
    for (size_t i = 0; i < point->connectedPoints.size(); ++i) {
        RoadPoint* on = point->Connected(i);
        if (!on) continue;
        engine::Vector3 there = Flat(on->transform().position() - point->transform().position());
        if (glm::length(there) < 0.1f || glm::length(here) < 0.1f) continue;
        sharpest = std::max(sharpest, std::fabs(SignedYaw(here, there)));
    }
    return sharpest;
}

void RoadDriver::Update() {
    if (!joystick) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 velocity = body_ ? body_->velocity() : engine::Vector3(0.0f);
    const float speed = glm::dot(velocity, transform().forward());

    if (reversingFor_ > 0.0f) {
        lane.stopReason = LaneFollower::StopReason::Recovering;
        reversingFor_ -= dt;
        input_ = engine::Vector2(reverseSteer_, -1.0f);
        if (reversingFor_ <= 0.0f) PickNearest();
        joystick->SetDirection(input_);
        return;
    }

    lane.stopReason = LaneFollower::StopReason::None;
    if (!lane.currentTarget) PickNearest();
    RoadPoint* point = lane.currentTarget.Get();
    if (!point) {
        input_ = engine::Vector2(0.0f);
        joystick->SetDirection(input_);
        return;
    }
    engine::Vector3 to = Flat(point->transform().position() - transform().position());
    if (glm::length(to) < reachRadius) {
        // On to the next point, chosen now; past a dead end (or where every way on is shut) the
        // nearest road.
        lane.Advance();
        if (lane.currentTarget == point) PickNearest();
        point = lane.currentTarget.Get();
        if (!point) return;
        to = Flat(point->transform().position() - transform().position());
    }

    const float off = SignedYaw(Flat(transform().forward()), to);
    float steer = engine::Mathf::Clamp(off / fullSteerAngle, -1.0f, 1.0f);

    // Slow down for a bend that is near, and for a big heading error right now.
    float bend = TurnAheadDegrees();
    float distance = glm::length(to);
    float want = cruiseSpeed;
    if (bend > 30.0f && distance < 18.0f) want = turnSpeed;
    if (std::fabs(off) > 45.0f) want = std::min(want, turnSpeed);
    float throttle = engine::Mathf::Clamp((want - speed) * 0.35f, -1.0f, 1.0f);

    // Stuck against something: back out with the wheel the other way round, then find the road again.
    if (throttle > 0.3f && std::fabs(speed) < 1.0f)
        slowFor_ += dt;
    else
        slowFor_ = 0.0f;
    if (slowFor_ > stuckSeconds) {
        slowFor_ = 0.0f;
        // Stuck again where it was stuck last: backing out with the wheel turned did not free
        // it (a dead end between buildings), so back out longer, straighter each other time.
        const engine::Vector3 here = transform().position();
        const bool again = glm::length(Flat(here - lastStuckAt_)) < 3.0f;
        stuckAgain_ = again ? stuckAgain_ + 1 : 0;
        lastStuckAt_ = here;
        reversingFor_ = reverseSeconds * (1.0f + 0.75f * float(std::min(stuckAgain_, 4)));
        reverseSteer_ = steer >= 0.0f ? -1.0f : 1.0f;
        if (stuckAgain_ % 2 == 1)
            reverseSteer_ = 0.0f;
        else if (stuckAgain_ > 0)
            reverseSteer_ = -reverseSteer_;
    }

    input_ = engine::Vector2(steer, throttle);
    joystick->SetDirection(input_);
}

}  // namespace game
