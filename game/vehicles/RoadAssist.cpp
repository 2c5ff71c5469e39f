#include "game/vehicles/RoadAssist.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "game/roads/RoadObject.h"
#include "game/roads/RoadParent.h"
#include "game/roads/RoadPoint.h"

namespace game {

using engine::Vector3;

namespace {
// Laid on the ground, of unit length (zero stays zero).
Vector3 Flat(const Vector3& v) {
    return engine::Vec3::Normalized(engine::Vec3::Flat(v));
}

float FlatDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The cosine a lane's direction must reach against the pointed way.
float MatchCos() {
    return std::cos(RoadAssist::kMatchDegrees * 0.0174532925f);
}

// Where the stretch from `point` onwards runs: towards its first successor (a lane's points
// follow each other, so that is the lane's direction there), or none at a dead end.
Vector3 Onwards(const RoadPoint& point) {
    for (size_t i = 0; i < point.connectedPoints.size(); ++i)
        if (const RoadPoint* next = point.Connected(i))
            return Flat(next->transform().position() - point.transform().position());
    return Vector3(0.0f);
}
}  // namespace

RoadPoint* RoadAssist::PickBranch(const RoadPoint& point, const Vector3& way) {
    RoadPoint* best = nullptr;
    float bestCos = MatchCos();
    for (size_t i = 0; i < point.connectedPoints.size(); ++i) {
        RoadPoint* next = point.Connected(i);
        if (!next || !next->gameObject().activeInHierarchy()) continue;
        const float c = glm::dot(Flat(next->transform().position() - point.transform().position()), way);
        if (c >= bestCos) {
            best = next;
            bestCos = c;
        }
    }
    return best;
}

RoadPoint* RoadAssist::PickLane(const Vector3& at, const Vector3& way) const {
    RoadParent* roads = RoadParent::Instance();
    if (!roads) return nullptr;
    RoadPoint* best = nullptr;
    float bestScore = 0.0f;
    const float match = MatchCos();
    for (AreaType area : {AreaType::Town, AreaType::Suburbs, AreaType::Desert}) {
        for (RoadObject* piece : roads->RoadsDependingOnArea(area)) {
            for (RoadPoint* point : piece->roadPoints) {
                if (!point || !point->gameObject().activeInHierarchy()) continue;
                const Vector3 p = point->transform().position();
                const float d = FlatDistance(p, at);
                if (d > kNearMetres) continue;
                const float c = glm::dot(Onwards(*point), way);
                if (c < match) continue;
                // A point behind the car along the pointed way is already passed: its successor
                // will be picked when the car gets there.
                if (glm::dot(Flat(p - at), way) < -2.0f) continue;
                // Near, and running the pointed way.
                const float score = d + (1.0f - c) * 10.0f;
                if (!best || score < bestScore) {
                    best = point;
                    bestScore = score;
                }
            }
        }
    }
    return best;
}

Vector3 RoadAssist::Aim(const Vector3& at, const Vector3& /*forward*/, const Vector3& way) {
    if (glm::length(way) < 0.5f) {
        target_ = nullptr;
        return Vector3(0.0f);
    }
    RoadPoint* target = target_.Get();
    // Reached, or passed along the way: on to the branch that runs the pointed way.
    for (int hop = 0; target && hop < 4; ++hop) {
        const Vector3 p = target->transform().position();
        const bool reached = FlatDistance(p, at) < kReachMetres || glm::dot(Flat(p - at), way) < 0.0f;
        if (!reached) break;
        target = PickBranch(*target, way);
    }
    // Lost it (too far off), or the lane no longer runs the way the player points.
    if (target) {
        const Vector3 p = target->transform().position();
        if (FlatDistance(p, at) > 2.5f * kNearMetres || glm::dot(Flat(p - at), way) < MatchCos() * 0.5f)
            target = nullptr;
    }
    if (!target) target = PickLane(at, way);
    target_ = target;
    if (!target) return way;
    const Vector3 to = Flat(target->transform().position() - at);
    return glm::length(to) > 0.5f ? to : way;
}

}  // namespace game
