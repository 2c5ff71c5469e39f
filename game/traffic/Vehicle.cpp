#include "game/traffic/Vehicle.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/core/RunFigures.h"
#include "engine/camera/Camera.h"
#include "engine/camera/GeometryUtility.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/random/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/roads/RoadNetwork.h"
#include "game/roads/RoadParent.h"
#include "game/roads/RoadPoint.h"
#include "game/vehicles/RacerChaser.h"

namespace game {

using engine::Vector3;

namespace {

// The level direction from `from` to `to`: cars stand level and steer about the world's up axis
// alone, whatever the height between the car's pivot and the point on the road.
Vector3 Level(const Vector3& from, const Vector3& to) {
    Vector3 d = to - from;
    d.y = 0.0f;
    return d;
}

float Speed(const engine::Rigidbody* body) {
    return body ? glm::length(body->velocity()) : 0.0f;
}

}  // namespace

engine::Bounds Vehicle::Bounds() const {
    // Worked out from where the collider stands now, hidden or not: a car moved while hidden (put
    // back on the road, carried to another district) must be judged where it will appear.
    if (!collider) return engine::Bounds(transform().position(), Vector3(0.0f));
    engine::Bounds local(Vector3(0.0f), Vector3(1.0f));
    if (auto* box = dynamic_cast<engine::BoxCollider*>(collider)) local = engine::Bounds(box->center(), box->size());
    return local.Transformed(collider->transform().localToWorldMatrix());
}

// --- set-up ---

void Vehicle::Initialize(RoadPoint* initialTarget, AreaType initialArea) {
    rigid = GetComponent<engine::Rigidbody>();
    if (transform().childCount() > 0)
        collider = transform().GetChild(0)->gameObject().GetComponentInChildren<engine::Collider>(true);
    lane.currentTarget = initialTarget;
    power = engine::Random::Range(settings.powerMin, std::max(settings.powerMin + 1, settings.powerMax));
    steerAngle = settings.steerAngle;
    lane.policy.arrivalBase = settings.arrivalBase;
    lane.policy.arrivalPerSpeed = settings.arrivalPerSpeed;
    lane.policy.passedWithin = settings.passedWithin;
    lane.policy.obeysSignals = settings.obeysSignals;
    lane.policy.yields = settings.yields;
    lane.network = &scene().System<RoadNetwork>();
    lane.owner = this;
    FindNextTarget();
    FaceTarget();
    if (!chaseStarted_.Connected())
        chaseStarted_ = RacerChaser::OnChaseStarted.Connect(this, &Vehicle::OnChaseStartedHandler);
    currentArea = initialArea;
    pointDependingOnArea[initialArea] = lane.currentTarget;
    AddMesh();
    frontOfBody_ = FrontOfBody();
    stayAt_ = transform().position();
    nowhereFor_ = 0.0f;
    initialized = true;
}

// The first point given for a district wins. A later one is refused, so the place where driving
// resumes there is not overwritten.
void Vehicle::OnAreaUnlocked(AreaType type, RoadPoint* newPoint) {
    if (pointDependingOnArea.count(type)) {
        engine::Debug::LogWarning(engine::Format("Vehicle : {0} already holds a point in {1}", name(), AreaName(type)));
        return;
    }
    pointDependingOnArea[type] = newPoint;
}

void Vehicle::AddMesh() {
    if (civilCarsTypes.empty()) return;
    const engine::Prefab& type = civilCarsTypes[size_t(engine::Random::Range(0, int(civilCarsTypes.size())))];
    engine::GameObject* copy = scene().Instantiate(type, &transform());
    copy->transform().SetLocalPosition(bodyOffset);
    copy->transform().SetLocalRotation(engine::Quat::identity);
    body = nullptr;
    // The renderer is expected on the first child of the copy's first child; a model built
    // otherwise leaves body null.
    if (copy->transform().childCount() > 0 && copy->transform().GetChild(0)->childCount() > 0)
        body = copy->transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<engine::Renderer>();
}

void Vehicle::OnDestroy() {
    chaseStarted_.Disconnect();
}

// --- driving ---

void Vehicle::FixedUpdate() {
    if (!initialized || !lane.HasTargets()) return;
    // A contact that goes on gets its crash check too, not only the moment it began: a car pinned
    // against another, or pushed along by one, is put back like any car stuck after a crash.
    if (!checkingRotation && contact_ && StillInContact() && !HeldBySignal()) StartRoutine(TimerToRespawn());
    const bool obstacle = CheckForVehiclesInFront();
    LaneFollower::Ahead ahead = LaneFollower::Ahead::Clear;
    if (obstacle) {
        const Vehicle* car = CarAhead();
        ahead = car && car->stop ? LaneFollower::Ahead::StoppedCar : LaneFollower::Ahead::Obstacle;
    }
    LaneFollower::CrossingRules rules;
    rules.allRedSeconds = settings.allRedSeconds;
    rules.roomLength = settings.roomLength;
    rules.roomSlowSpeed = settings.roomSlowSpeed;
    rules.holdSeconds = settings.holdSeconds;
    rules.cars = carMasks;
    stop = lane.Decide(ahead, transform().position(), Speed(rigid), lane.CrossingAhead(rules));
    if (WatchStandoff(obstacle) || WatchGotNowhere()) return;

    if (lane.MayAdvance(transform().position(), transform().forward(), Speed(rigid))) FindNextTarget();
    if (!lane.currentTarget) return;
    Steer();
    Move();
}

// Two cars nose to nose, each waiting for the other, would wait for ever: the one that stopped
// later backs off for a moment and tries again; if that does not free them, it is put back on the
// road. Racers and the player's car always have the way.
bool Vehicle::WatchStandoff(bool obstacle) {
    const double now = engine::Time::timeAsDouble();
    if (now < backOffUntil_) {
        lane.stopReason = LaneFollower::StopReason::Recovering;
        stop = true;
        targetSteerAngle = engine::Mathf::Lerp(targetSteerAngle, 0.0f, engine::Time::fixedDeltaTime() * settings.steerResponse);
        for (size_t i = 0; i < frontWheels.size() && i < 2; ++i)
            if (frontWheels[i]) frontWheels[i]->steerAngle = targetSteerAngle;
        for (engine::WheelCollider* wheel : backWheels) {
            if (!wheel) continue;
            wheel->motorTorque = -float(power);
            wheel->brakeTorque = 0.0f;
        }
        return true;
    }
    if (backOffs_ > 0 && engine::Vec3::Distance(transform().position(), standoffAt_) > 8.0f) backOffs_ = 0;
    const engine::Rigidbody* other = obstacle ? hit.rigidbody() : nullptr;
    // Nose to nose with a car facing this one, or at the end of a ring of civil cars each waiting
    // for the next (two in one lane, or three or four round a corner whose sensors see across).
    bool locked = other && Speed(rigid) < 0.5f && Speed(other) < 0.5f && FacesThisCar(other->transform());
    bool givesWay = true;  // to a racer or the player's car
    // Looked at every step: kept on the stack (this car and up to eight ahead of it).
    std::array<const Vehicle*, 9> ring{this};
    size_t ringSize = 1;
    for (const Vehicle* car = CarAhead(); car && ringSize < ring.size(); car = car->CarAhead()) {
        if (car == this) {
            locked = Speed(rigid) < 0.5f;
            break;
        }
        const auto seen = ring.begin() + ringSize;
        if (std::find(ring.begin(), seen, car) != seen) break;  // a ring this car is not in
        ring[ringSize++] = car;
    }
    // The lock is judged over a moment, not a step: a sensor that reaches 2 m at rest and 4 m
    // moving sees the other car, loses it, creeps and sees it again.
    if (locked) {
        if (headOnFor_ == 0.0f) lockedAt_ = now;
        headOnFor_ += engine::Time::fixedDeltaTime();
        unlockedFor_ = 0.0f;
    } else if ((unlockedFor_ += engine::Time::fixedDeltaTime()) > 1.0f) {
        headOnFor_ = 0.0f;
    }
    for (size_t i = 1; i < ringSize; ++i)  // the one that came last gives way; the weaker one on a tie
        if (ring[i] != this && !GivesWayTo(*ring[i])) givesWay = false;
    if (headOnFor_ <= settings.standoffAfter || !givesWay) return false;
    headOnFor_ = 0.0f;
    if (backOffs_ >= settings.standoffRetries) {
        backOffs_ = 0;
        Respawn();
        return true;
    }
    if (backOffs_ == 0) standoffAt_ = transform().position();
    ++backOffs_;
    backOffUntil_ = now + settings.backOffSeconds;
    return true;
}

// Whatever holds it (a car parked in its lane, a racer stuck across the road, a tangle the sensor
// cannot see), a car that has stayed within a few metres of one spot for long while no red
// signal held it is put back on the road, as a crash check would.
bool Vehicle::WatchGotNowhere() {
    const Vector3 p = transform().position();
    if (glm::length(Level(stayAt_, p)) > settings.nowhereRadius) {
        stayAt_ = p;
        nowhereFor_ = 0.0f;
        return false;
    }
    // Time held by a red signal does not count (nor does it start the stay afresh: the queue
    // behind a crossing that never clears is held for a moment at every change of signal).
    if (!HeldBySignal()) nowhereFor_ += engine::Time::fixedDeltaTime();
    if (nowhereFor_ < settings.nowhereSeconds) return false;
    Respawn();
    stayAt_ = transform().position();
    nowhereFor_ = 0.0f;
    return true;
}

bool Vehicle::GivesWayTo(const Vehicle& other) const {
    if (std::fabs(lockedAt_ - other.lockedAt_) > 0.5) return lockedAt_ > other.lockedAt_;
    if (power != other.power) return power < other.power;
    return this > &other;
}

bool Vehicle::FacesThisCar(const engine::Transform& other) const {
    const Vector3 towards = Level(other.position(), transform().position());
    const Vector3 forward = Level(Vector3(0.0f), other.forward());
    if (glm::length(towards) < 1e-3f || glm::length(forward) < 1e-3f) return false;
    return glm::dot(glm::normalize(towards), glm::normalize(forward)) > 0.7f;
}

void Vehicle::FindNextTarget() {
    lane.Advance();
}

bool Vehicle::CheckForVehiclesInFront() {
    const Vector3 position = transform().position();
    const Vector3 origin = position + transform().forward() * settings.sensorAhead;
    Vector3 direction =
        lane.currentTarget ? Level(position, lane.currentTarget->transform().position()) : transform().forward();
    if (glm::length(direction) < 1e-4f) direction = transform().forward();
    ray = engine::Ray(origin, direction);
    hit = engine::RaycastHit{};
    bool found =
        engine::Physics::SphereCast(ray.origin, settings.sensorRadius, ray.direction, hit, SensorLength(), carMasks);
    // The sweep cannot report what already overlaps its starting sphere: a car standing right
    // at the bumper. One ray from the bumper to the far side of that sphere sees it.
    if (!found) {
        const float bumper = frontOfBody_;
        const engine::Vector3 from = position + transform().forward() * bumper;
        found = engine::Physics::Raycast(from, transform().forward(), hit,
                                         settings.sensorAhead + settings.sensorRadius - bumper, carMasks);
    }
    engine::Transform* other = found ? hit.transform() : nullptr;
    if (!other || other->IsChildOf(&transform())) {
        reverse = false;  // nothing in front any more: a stop for a signal brakes, it does not back up
        return false;
    }
    reverse = engine::Vec3::Distance(other->position(), position) < settings.reverseWithin;
    return true;
}

// The child's own offset is added because the box centre is relative to it, and 5 cm more starts
// the ray just outside the car's own box. A 4.2 m box centred on the pivot gives 2.15 m. The upper
// clamp of 4 m keeps the bumper ray at least 1 m long.
float Vehicle::FrontOfBody() const {
    float front = 2.0f;
    if (auto* box = dynamic_cast<engine::BoxCollider*>(collider))
        front = box->transform().localPosition().z + box->center().z + box->size().z * 0.5f + 0.05f;
    return std::clamp(front, 0.0f, 4.0f);
}

float Vehicle::SensorLength() const {
    const Vector3 v = rigid ? rigid->velocity() : Vector3(0.0f);
    const float moving = glm::length(v) > 1e-5f ? 1.0f : 0.0f;  // the length of the normalised velocity
    return settings.sensorAtRest + settings.sensorMovingExtra * moving;
}

float Vehicle::TurnTowardTarget(const Vector3& targetPosition) const {
    const Vector3 d = Level(transform().position(), targetPosition);
    const Vector3 forward = Level(Vector3(0.0f), transform().forward());
    if (glm::length(d) < 1e-4f || glm::length(forward) < 1e-4f) return 0.0f;
    const float a = engine::Vec3::SignedAngle(glm::normalize(forward), glm::normalize(d), engine::Vec3::up);
    // With steerAngle at 60, an angle of 30 degrees gives -0.5. Steer multiplies that by -45, so
    // the two minus signs cancel and the wheels aim for 22.5 degrees; changing one sign alone
    // would steer the car away from its target.
    return engine::Mathf::Clamp(-a / float(steerAngle > 0 ? steerAngle : 1), -1.0f, 1.0f);
}

void Vehicle::Steer() {
    const float result = TurnTowardTarget(lane.currentTarget->transform().position());
    targetSteerAngle = engine::Mathf::Lerp(targetSteerAngle, result * -settings.maxSteer,
                                           engine::Time::fixedDeltaTime() * settings.steerResponse);
    for (size_t i = 0; i < frontWheels.size() && i < 2; ++i)
        if (frontWheels[i]) frontWheels[i]->steerAngle = targetSteerAngle;
}

void Vehicle::Move() {
    const float limit = float(lane.TargetSpeed()) * settings.rpmPerSpeedGrade;
    for (engine::WheelCollider* wheel : backWheels) {
        if (!wheel) continue;
        if (wheel->rpm() < limit && !stop) {
            wheel->motorTorque = float(power);
            wheel->brakeTorque = 0.0f;
        } else {
            wheel->motorTorque = reverse ? -float(power) : 0.0f;
            wheel->brakeTorque = reverse ? 0.0f : float(brakeTorque);
        }
    }
}

// --- crashes ---

void Vehicle::OnCollisionEnter(const engine::Collision& collision) {
    if (!initialized) return;
    // Only another car can keep on pressing; a kerb or the ground is just where it came down.
    contact_ = collision.rigidbody ? collision.collider : nullptr;
    if (!checkingRotation) StartRoutine(TimerToRespawn());
}

bool Vehicle::StillInContact() {
    engine::Collider* other = contact_.Get();
    if (other && other->gameObject().activeInHierarchy()) {
        // Another car stays in contact while it stays beside this one.
        if (engine::Vec3::Distance(other->transform().position(), transform().position()) < 7.0f) return true;
    }
    contact_ = nullptr;
    return false;
}

engine::Routine Vehicle::TimerToRespawn() {
    checkingRotation = true;
    co_await engine::Wait::Seconds(settings.crashCheckSeconds);
    if (IsRotated()) {
        Respawn();
    } else if (Speed(rigid) < settings.stuckSpeed) {
        co_await engine::Wait::Seconds(settings.stuckSeconds);
        // A car bumped while it waits at a red signal (or in the queue behind one) is waiting, not stuck.
        if (Speed(rigid) < settings.stuckSpeed && !HeldBySignal()) Respawn();
    }
    checkingRotation = false;
}

bool Vehicle::IsRotated() const {
    const Vector3 down(0.0f, -1.0f, 0.0f);
    const float upDown = glm::dot(transform().up(), down);
    if (upDown > 0.0f) return true;
    // On its side means up is within about 7 degrees of level and the right axis mostly vertical.
    // A roll of 85 degrees gives 0.087 and 0.996 and counts; 80 degrees gives 0.174 and does not.
    return std::fabs(upDown) < 0.125f && std::fabs(glm::dot(transform().right(), down)) > 0.825f;
}

void Vehicle::Respawn() {
    RoadParent* roads = RoadParent::Instance();
    if (!roads) return;
    std::vector<RoadObject*> candidates;
    for (RoadObject* piece : roads->RoadsDependingOnArea(currentArea))
        if (piece->roadType == RoadObject::RoadType::Straight && !piece->notSpawnable && !piece->roadPoints.empty())
            candidates.push_back(piece);
    if (candidates.empty()) return;  // nowhere to go in this district: the car stays where it is
    RoadObject* piece = candidates[size_t(engine::Random::Range(0, int(candidates.size())))];
    lane.Clear();
    PlaceAt(piece->roadPoints[0]->transform().position());
    lane.StartAt(roads->ClosestRoadTo(transform().position(), currentArea));
    FaceTarget();
}

// --- districts and chases ---

void Vehicle::MoveToOtherArea(AreaType area) {
    engine::Debug::Log(engine::Format("area {0} currentArea {1}", AreaName(area), AreaName(currentArea)));
    if (area == currentArea) return;
    auto found = pointDependingOnArea.find(area);
    if (found == pointDependingOnArea.end() || !found->second) return;  // no point there: the car stays
    pointDependingOnArea[currentArea] = lane.currentTarget;
    currentArea = area;
    PlaceAt(found->second->transform().position());
    lane.StartAt(found->second.Get());
    FaceTarget();
}

void Vehicle::OnChaseStartedHandler() {
    gameObject().SetActive(false);
}

// A check cut short by hiding the car must not keep later crashes from being checked.
void Vehicle::OnEnable() {
    checkingRotation = false;
    justShown_ = initialized;  // creation enables the car before it is initialised
    stayAt_ = transform().position();  // time hidden is no time spent getting nowhere
    nowhereFor_ = 0.0f;
}

void Vehicle::Update() {
    if (!justShown_) return;
    justShown_ = false;
    const engine::Camera* camera = engine::Camera::main();
    const bool inView = camera && engine::GeometryUtility::TestPlanesAABB(
                                      engine::GeometryUtility::CalculateFrustumPlanes(*camera), Bounds());
    game::RunFigures::CountCarShown(inView);
}

void Vehicle::OnDisable() {
    checkingRotation = false;
    contact_ = nullptr;
    backOffUntil_ = 0.0;
    // A hidden car holds no place in a crossing.
    if (RoadNetwork* network = scene().FindSystem<RoadNetwork>()) network->LeaveAll(this);
}

void Vehicle::FaceTarget() {
    RoadPoint* target = lane.futureTarget ? lane.futureTarget.Get() : lane.currentTarget.Get();
    if (!target) return;
    const Vector3 d = Level(transform().position(), target->transform().position());
    if (glm::length(d) < 1e-4f) return;
    transform().SetRotation(engine::Quat::LookRotation(glm::normalize(d), engine::Vec3::up));
}

void Vehicle::PlaceAt(const Vector3& point) {
    transform().SetPosition(Vector3(point.x, point.y + kPlacementHeight, point.z));
}

bool Vehicle::HeldBySignal() const {
    const Vehicle* car = this;
    for (int depth = 0; car && depth <= 32; ++depth) {
        if (!car->stop) return false;
        if (car->lane.stopReason == LaneFollower::StopReason::Signal) return true;
        if (car->lane.stopReason != LaneFollower::StopReason::Queue) return false;
        const Vehicle* ahead = car->CarAhead();
        car = ahead != this ? ahead : nullptr;  // a ring of queued cars is held by nothing
    }
    return false;
}

const Vehicle* Vehicle::CarAhead() const {
    if (!hit.collider) return nullptr;
    const Vehicle* ahead = hit.collider->gameObject().GetComponentInParent<Vehicle>();
    return ahead != this ? ahead : nullptr;
}

}  // namespace game
