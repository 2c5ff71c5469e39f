#pragma once
// Puts a car back on the road when nothing else frees it: on the nearest navigation point of its
// district that no other car stands on, facing along that point's lane, a little above the road,
// at rest. The pinned-car rescue and the guard that catches cars outside the world both use it.
#include "engine/math/Vector.h"
#include "game/core/AreaType.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class RoadPoint;

class LaneReset {
public:
    static constexpr float kClearance = 6.0f;  // m: no other car's centre this close to the point
    static constexpr float kHeight = 0.85f;    // m above the point: the car drops onto its springs

    // The nearest point of the district with no car but `self` within kClearance (the nearest
    // point at all when every one is taken); none when the district has no points.
    static RoadPoint* NearestFreePoint(engine::Scene& scene, const engine::Vector3& from, AreaType area,
                                       const engine::GameObject* self);
    // The way a car on the point drives: towards its first successor (or on from its
    // predecessor); `fallback` when it has neither.
    static engine::Vector3 LaneDirection(const RoadPoint& point, const engine::Vector3& fallback);
    // Moves the car (its rigid body, if any, comes to rest there; a racer drives on from the
    // point). False when there is nowhere to go.
    static bool PutOnNearestLane(engine::GameObject& car, AreaType area);
};

}  // namespace game
