#include "game/vehicles/LaneReset.h"

#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/roads/RoadObject.h"
#include "game/roads/RoadParent.h"
#include "game/roads/RoadPoint.h"
#include "game/vehicles/ChaseTarget.h"

namespace game {

using engine::Vector3;

namespace {
float FlatDistanceSquared(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}
}  // namespace

RoadPoint* LaneReset::NearestFreePoint(engine::Scene& scene, const Vector3& from, AreaType area,
                                       const engine::GameObject* self) {
    RoadParent* roads = RoadParent::Instance();
    if (!roads) return nullptr;
    // The cars that could stand on a point: every body but the car itself, one the game holds
    // still too (the first lesson's racer waiting for the stick: a car put beside it drove into it
    // again and again). Read where they stand point by point: a copy would take the heap.
    const std::vector<engine::Rigidbody*>& others = scene.System<engine::PhysicsWorld>().Bodies();
    RoadPoint* best = nullptr;
    RoadPoint* nearest = nullptr;
    float bestD = 0.0f, nearestD = 0.0f;
    for (RoadObject* piece : roads->RoadsDependingOnArea(area)) {
        for (RoadPoint* point : piece->roadPoints) {
            if (!point || !point->gameObject().activeInHierarchy()) continue;
            const Vector3 at = point->transform().position();
            const float d = FlatDistanceSquared(at, from);
            if (!nearest || d < nearestD) {
                nearest = point;
                nearestD = d;
            }
            if (best && d >= bestD) continue;
            bool free = true;
            for (const engine::Rigidbody* other : others)
                if (&other->gameObject() != self &&
                    FlatDistanceSquared(other->transform().position(), at) < kClearance * kClearance) {
                    free = false;
                    break;
                }
            if (free) {
                best = point;
                bestD = d;
            }
        }
    }
    return best ? best : nearest;
}

Vector3 LaneReset::LaneDirection(const RoadPoint& point, const Vector3& fallback) {
    const Vector3 at = point.transform().position();
    for (size_t i = 0; i < point.connectedPoints.size(); ++i)
        if (RoadPoint* next = point.Connected(i)) {
            Vector3 d = next->transform().position() - at;
            d.y = 0.0f;
            if (glm::length(d) > 0.1f) return glm::normalize(d);
        }
    // A point with no way on (the last of a lane): keep the way the lane came in.
    if (const engine::Transform* parent = point.transform().parent())
        if (const RoadObject* piece = parent->gameObject().GetComponent<RoadObject>())
            for (RoadPoint* other : piece->roadPoints)
                if (other && other->IsConnectedTo(&point)) {
                    Vector3 d = at - other->transform().position();
                    d.y = 0.0f;
                    if (glm::length(d) > 0.1f) return glm::normalize(d);
                }
    Vector3 flat(fallback.x, 0.0f, fallback.z);
    return glm::length(flat) > 0.1f ? glm::normalize(flat) : Vector3(0.0f, 0.0f, 1.0f);
}

bool LaneReset::PutOnNearestLane(engine::GameObject& car, AreaType area) {
    engine::Transform& t = car.transform();
    RoadPoint* point = NearestFreePoint(car.scene(), t.position(), area, &car);
    if (!point) return false;
    const Vector3 ahead = LaneDirection(*point, t.forward());
    Vector3 at = point->transform().position();
    at.y = kHeight;
    t.SetPositionAndRotation(at, engine::Quat::LookRotation(ahead, engine::Vec3::up));
    if (auto* body = car.GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
    }
    // A racer drives on from the point it stands on now, not to the one it made for before.
    if (auto* racer = car.GetComponent<ChaseTarget>()) racer->PutOnLane(*point);
    return true;
}

}  // namespace game
