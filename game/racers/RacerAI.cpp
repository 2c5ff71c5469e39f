#include "game/racers/RacerAI.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/Areas.h"
#include "game/core/GameData.h"
#include "game/racers/SpriteLoadingBar.h"
#include "game/roads/RoadNetwork.h"
#include "game/roads/RoadParent.h"
#include "game/roads/RoadPoint.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/CarUserControl.h"
#include "game/vehicles/RacerChaser.h"

namespace game {

using engine::Vector3;
using engine::Quat::AngleAxis;

namespace {

GameData& Data() {
    GameData* data = GameData::Instance();
    if (!data) throw std::runtime_error("RacerAI : the scene has no GameData");
    return *data;
}

const std::vector<Placement>& StartsOf(AreaType area) {
    switch (area) {
        case AreaType::Town:
            return RacerRegistry::Current().startsTown;
        case AreaType::Suburbs:
            return RacerRegistry::Current().startsSuburbs;
        case AreaType::Desert:
            return RacerRegistry::Current().startsDesert;
    }
    throw std::invalid_argument("RacerAI : a racer's area must be Town, Suburbs or Desert");
}

// Random integer in [-180, 180) on each axis, for the spins of shed parts and wrecks.
Vector3 RandomSpin() {
    return Vector3(float(engine::Random::Range(-180, 180)), float(engine::Random::Range(-180, 180)),
                   float(engine::Random::Range(-180, 180)));
}

}  // namespace

engine::Vector3 RacerAI::Velocity() const {
    return rb ? rb->velocity() : engine::Vector3(0.0f);
}

float RacerAI::TopSpeed() const {
    return car->m_Topspeed;
}

float RacerAI::CruiseSpeed() const {
    const float cruise = Data().CurrentLevelInfo().racerCruise;
    return baseSpeed * (std::isfinite(cruise) ? std::clamp(cruise, 0.2f, 2.0f) : 1.0f);
}

float RacerAI::ChasePace() const {
    // A hand-edited level table cannot stop the racer or make it faster than the drive allows.
    const float pace = Data().CurrentLevelInfo().racerPace;
    return baseSpeed * (std::isfinite(pace) ? std::clamp(pace, 0.5f, 3.0f) : 1.7f);
}

void RacerAI::SetInChase(bool value) {
    inChase = value;
    // A racer that was avoiding would otherwise keep its last avoidance steer all chase long.
    if (value) avoiding = false;
    if (hpBar) hpBar->gameObject().SetActive(value);
    if (value)
        breakaway_.Start(Data().CurrentLevelInfo().breakawaySeconds, breakawayWeakHit);
    else
        breakaway_.Stop();
    if (hpBar) hpBar->SetWarning("");
    car->m_Topspeed = value ? ChasePace() : CruiseSpeed();
}

// --- start ---

void RacerAI::Awake() {
    car = GetComponent<CarController>();
    if (!car) throw std::runtime_error("RacerAI : no CarController on " + gameObject().name());
    AllRacers().push_back(this);
    rb = GetComponent<engine::Rigidbody>();
    car->m_Topspeed += Data().CurrentSpeedOffset() * 0.5f;
    baseSpeed = car->m_Topspeed;
}

void RacerAI::Start() {
    AddMesh();
    ChooseStart();
    const Placement& start = StartsOf(area)[size_t(startIndex_)];
    transform().SetPositionAndRotation(start.position, start.rotation);

    if (hpBar) hpBar->gameObject().SetActive(false);
    HitSparks();
    HP = std::max(1, Data().RacerHPForCurretLevel());
    currentHp = HP;
    car->m_Topspeed = CruiseSpeed();

    lane.policy.branch = LaneFollower::Branch::First;
    lane.policy.obeysSignals = false;
    lane.policy.yields = false;
    lane.policy.arrivalPerSpeed = 0.0f;
    lane.network = &scene().System<RoadNetwork>();
    lane.owner = this;
    TargetClosestRoad(false);

    if (area != Data().CurrentLocation()) gameObject().SetActive(false);

    subscriptions_ = {RacerChaser::OnChaseStarted.Connect(this, &RacerAI::OnChaseStartedHandler),
                      RacerChaser::OnChaseEnded.Connect(this, &RacerAI::OnChaseEnded),
                      Areas::OnChangeArea.Connect(this, &RacerAI::OnPlayerMoveToArea)};
}

// Level 1 puts the first Town racer on the first Town start; every other racer draws a start of
// its district that no earlier racer holds (Town never draws index 0), so no two racers start
// inside one another. When every start is taken the draw falls back to the whole range.
void RacerAI::ChooseStart() {
    const std::vector<Placement>& starts = StartsOf(area);
    const int first = area == AreaType::Town ? 1 : 0;
    if (int(starts.size()) <= first)
        throw std::out_of_range(engine::Format("RacerAI : {0} has {1} racer starts, needs at least {2}", AreaName(area),
                                               int(starts.size()), first + 1));

    bool firstTownRacer = false;
    if (area == AreaType::Town) {
        firstTownRacer = true;
        for (RacerAI* other : AllRacers()) {
            if (other == this) break;
            if (other->area == AreaType::Town) firstTownRacer = false;
        }
    }
    if (firstTownRacer && Data().Level() == 1) {
        startIndex_ = 0;
        return;
    }

    // Never where the player starts the level: a racer parked beside the player's car is no chase.
    const CarUserControl* player = scene().FindFirst<CarUserControl>();
    auto nearPlayer = [&](int i) {
        if (!player) return false;
        const Vector3 d = starts[size_t(i)].position - player->transform().position();
        return d.x * d.x + d.z * d.z < kPlayerStartClearance * kPlayerStartClearance;
    };
    std::vector<int> free;
    for (int pass = 0; pass < 2 && free.empty(); ++pass) {
        for (int i = first; i < int(starts.size()); ++i) {
            bool held = false;
            for (RacerAI* other : AllRacers())
                if (other != this && other->area == area && other->startIndex_ == i) held = true;
            // The first pass keeps away from the player; with every far start taken, any free one will do.
            if (!held && (pass == 1 || !nearPlayer(i))) free.push_back(i);
        }
    }
    if (free.empty())
        startIndex_ = engine::Random::Range(first, int(starts.size()));
    else
        startIndex_ = free[size_t(engine::Random::Range(0, int(free.size())))];
}

void RacerAI::TargetClosestRoad(bool randomBranch) {
    RoadParent* roads = RoadParent::Instance();
    RoadPoint* closest = roads ? roads->ClosestRoadTo(transform().position(), area) : nullptr;
    if (!closest) {
        lane.Clear();
        return;
    }
    // The first branch, as at any fork; put back after a wreck, any of them.
    const size_t count = closest->connectedPoints.size();
    RoadPoint* next = randomBranch && count > 0 ? closest->Connected(size_t(engine::Random::Range(0, int(count)))) : nullptr;
    lane.StartAt(closest, next);
}

void RacerAI::PutOnLane(RoadPoint& point) {
    ++placements_;
    reversing = false;
    avoiding = false;
    lane.StartAt(&point);
}

void RacerAI::OnEnable() {
    reversing = false;  // a racer shown again starts driving forwards
}

// A hidden racer holds no place in a crossing.
void RacerAI::OnDisable() {
    if (RoadNetwork* network = scene().FindSystem<RoadNetwork>()) network->LeaveAll(this);
}

void RacerAI::OnDestroy() {
    std::vector<RacerAI*>& all = AllRacers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    for (engine::Connection& subscription : subscriptions_) subscription.Disconnect();
}

// --- driving ---

void RacerAI::FixedUpdate() {
    // No target left (a dead end, or a start off the network): take the nearest road again.
    if (!lane.currentTarget) TargetClosestRoad(false);

    Sensors();

    const Vector3 position = transform().position();
    if (!avoiding && lane.currentTarget) {
        // The angle about the world up axis only: the points lie on the road, below the car's
        // pivot, and a pitch in the angle would steer the car off a straight line.
        const Vector3 up(0.0f, 1.0f, 0.0f);
        Vector3 forward = engine::Vec3::ProjectOnPlane(transform().forward(), up);
        Vector3 toTarget = engine::Vec3::ProjectOnPlane(lane.currentTarget->transform().position() - position, up);
        if (glm::length(toTarget) > 1e-4f && glm::length(forward) > 1e-4f) {
            float a = engine::Vec3::SignedAngle(forward, glm::normalize(toTarget), up);
            targetSteerAngle = engine::Mathf::Clamp(a / 45.0f, -1.0f, 1.0f);
        }
    }

    WaypointProgress();

    // What holds it, for the stuck watch: it never waits for a signal or gives way, so only what
    // its sensors find, or its backing up after a crash.
    const float speed = rb ? glm::length(rb->velocity()) : 0.0f;
    lane.Decide(avoiding ? LaneFollower::Ahead::Obstacle : LaneFollower::Ahead::Clear, position, speed);
    if (reversing) lane.stopReason = LaneFollower::StopReason::Recovering;

    // Breaking away it floors it: a higher top speed on the straights, though it still drives
    // each point's grade and slows for the turns (flooring them, it ran wide and circled the
    // corner's points).
    if (inChase && !isDestroyed) {
        breakaway_.Tick(engine::Time::fixedDeltaTime());
        car->m_Topspeed = ChasePace() * (breakaway_.BreakingAway() ? breakawayBoost : 1.0f);
        // The player is told a moment ahead, on the racer's own bar, where the eyes are.
        if (hpBar) hpBar->SetWarning(breakaway_.Warning(kBreakawayWarningSeconds) ? kBreakawayWarning : "");
    }

    steerAngle = engine::Mathf::Lerp(steerAngle, targetSteerAngle, engine::Time::deltaTime() * steerSmoothness);

    float throttle = lane.currentTarget ? float(lane.TargetSpeed()) * 3.0f : 1.0f;
    float footbrake = throttle;
    float steer = steerAngle;
    if (reversing) {
        // Back up with the wheels turned the other way; the stored steer keeps its sign.
        steer = -steerAngle;
        throttle = footbrake = -3.0f;
    } else if (throttle > 0.0f && rb) {
        // Too fast for the turn ahead: lift off, and brake when well over. Only rolling
        // forwards: the drive model turns a footbrake into reverse drive when the car rolls back.
        const float over = glm::dot(rb->velocity(), transform().forward()) - CornerSpeedLimit();
        if (over > 0.0f) {
            throttle = 0.0f;
            footbrake = -engine::Mathf::Clamp(over / 3.0f, 0.0f, 1.0f);
        }
    }
    if (!isDestroyed) car->Move(steer, throttle, footbrake, 0.0f);
}

namespace {

// Speed at which a car can hold a circle of `radius` metres with `grip` m/s^2 sideways; never so
// low that a brake below it would turn into reversing (the drive model backs up under 5 mph).
float TurnSpeed(float radius, float grip) {
    constexpr float kSlowest = 3.5f;  // m/s, about 8 mph
    return std::max(kSlowest, std::sqrt(grip * std::max(radius, 0.0f)));
}

using engine::Vec3::Flat;

}  // namespace

float RacerAI::CornerSpeedLimit() const {
    constexpr float kNoLimit = std::numeric_limits<float>::infinity();
    if (cornerGrip <= 0.0f || !lane.currentTarget) return kNoLimit;

    const Vector3 position = Flat(transform().position());
    const Vector3 forward = Flat(transform().forward());
    const Vector3 toTarget = Flat(lane.currentTarget->transform().position()) - position;
    const float distance = glm::length(toTarget);
    float limit = kNoLimit;

    // The current point itself: the circle that leaves along the racer's heading and runs
    // through the point has radius d / (2 sin a); a point behind needs at least a half circle.
    if (distance > 1e-3f && glm::length(forward) > 1e-3f) {
        const float cosA = glm::dot(glm::normalize(forward), toTarget / distance);
        const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
        const float radius = cosA < 0.0f ? distance * 0.5f : distance / (2.0f * std::max(sinA, 1e-3f));
        limit = TurnSpeed(radius, cornerGrip);
    }

    // The turns further on, at each point where the road bends, reached after `along` metres.
    // The racer must slow from its speed now to the turn's speed by the time it is there.
    const RoadPoint* at = lane.currentTarget.Get();
    Vector3 from = position;
    float along = distance;
    for (int i = 0; i < 16 && at && along < cornerLookAhead; ++i) {
        const RoadPoint* next = lane.ChooseSuccessor(*at);  // empty at a dead end
        if (!next) break;
        const Vector3 here = Flat(at->transform().position());
        const Vector3 in = here - from;
        const Vector3 out = Flat(next->transform().position()) - here;
        const float inLength = glm::length(in);
        const float outLength = glm::length(out);
        if (inLength > 0.3f && outLength > 0.3f) {
            const float cosTurn = engine::Mathf::Clamp(glm::dot(in / inLength, out / outLength), -1.0f, 1.0f);
            const float turn = std::acos(cosTurn);  // radians
            if (turn > 0.05f) {
                const float radius = 0.5f * (inLength + outLength) / turn;
                const float speed = TurnSpeed(radius, cornerGrip);
                // The point counts as reached approachDistance before it.
                const float room = std::max(0.0f, along - approachDistance);
                limit = std::min(limit, std::sqrt(speed * speed + 2.0f * brakingDeceleration * room));
            }
            from = here;
        }
        at = next;
        along += outLength;
    }
    return limit;
}

void RacerAI::WaypointProgress() {
    if (!lane.currentTarget) return;
    lane.policy.arrivalBase = approachDistance;
    if (!lane.MayAdvance(transform().position(), 0.0f)) return;

    RoadPoint* reached = lane.futureTarget.Get();
    if (!reached) {  // no way on: the next step finds the nearest road
        lane.Clear();
        return;
    }
    // The racer's own choices at the point it drives to next: past a dead end the nearest road,
    // and the tutorial's fork its second branch, once.
    RoadPoint* next = nullptr;
    const size_t count = reached->connectedPoints.size();
    if (count == 0) {
        RoadParent* roads = RoadParent::Instance();
        next = roads ? roads->ClosestRoadTo(transform().position(), area) : nullptr;
    } else if (count >= 2 && isInTutorial() && (!tutorialRacer() || tutorialRacer() == this)) {
        next = reached->Connected(1);
        isInTutorial() = false;
    }
    lane.Advance(next);
}

bool RacerAI::SensorRay(const Vector3& origin, const Vector3& direction, float length, SensorHit& hit) const {
    engine::RaycastHit ray;
    if (!engine::Physics::Raycast(origin, direction, ray, length, carMasks)) return false;
    hit.objectActive = ray.collider && ray.collider->gameObject().activeInHierarchy();
    hit.normal = ray.normal;
    return true;
}

void RacerAI::Sensors() {
    if (inChase) return;
    avoiding = false;
    float g = 0.0f;

    const engine::Transform& t = transform();
    const Vector3 position = t.position();
    const Vector3 forward = t.forward();
    const Vector3 up = t.up();
    const Vector3 right = t.right();
    auto turned = [&](float degrees) { return AngleAxis(degrees, up) * forward; };

    const Vector3 base = position + forward * frontCenterSensorPos.z + up * frontCenterSensorPos.y;
    const Vector3 frontRight = base + right * frontSideSensorPos;
    const Vector3 frontLeft = base - right * frontSideSensorPos;
    auto rearPoint = [&](const Vector3& local) {
        return position + right * local.x + up * local.y + forward * local.z;
    };
    const Vector3 rearRight = rearPoint(rearRightSensorLocation);
    const Vector3 rearLeft = rearPoint(rearLeftSensorLocation);
    const float L = sensorLength;

    struct Ray {
        Vector3 origin;
        Vector3 direction;
        float length;
        float weight;
    };
    // The first ray of a group that meets anything ends the group; only an active object counts.
    // What the group's first ray met is kept: the look dead ahead below casts the same ray.
    bool firstMet = false;
    SensorHit first;
    auto group = [&](const Ray(&rays)[4]) {
        for (const Ray& ray : rays) {
            SensorHit hit;
            const bool met = SensorRay(ray.origin, ray.direction, ray.length, hit);
            if (&ray == &rays[0]) {
                firstMet = met;
                first = hit;
            }
            if (!met) continue;
            if (hit.objectActive) {
                avoiding = true;
                g += ray.weight;
            }
            return;
        }
    };
    const Ray rightRays[4] = {{frontRight, forward, L, -1.0f},
                              {frontRight, turned(frontSideAngle), L, -0.5f},
                              {frontRight, turned(frontSideAngle2), L * 0.5f, -0.25f},
                              {rearRight, turned(rearSideAngle), L * 0.4f, -0.25f}};
    const Ray leftRays[4] = {{frontLeft, forward, L, 1.0f},
                             {frontLeft, turned(-frontSideAngle), L, 0.5f},
                             {frontLeft, turned(-frontSideAngle2), L * 0.5f, 0.25f},
                             {rearLeft, turned(-rearSideAngle), L * 0.4f, 0.25f}};
    group(rightRays);
    group(leftRays);

    // Blocked on both sides (or dead ahead of the left corner): turn away from the surface. The
    // ray ahead of the left corner is the left group's first ray, cast just now.
    const SensorHit& ahead = first;
    if (firstMet && g == 0.0f && ahead.objectActive) {
        avoiding = true;
        g = ahead.normal.x < 0.0f ? -1.0f : 1.0f;
    }

    if (avoiding) targetSteerAngle = g / 2.5f;
}

void RacerAI::OnCollisionEnter(const engine::Collision&) {
    StartRoutine(ReverseAfterCollision());
}

engine::Routine RacerAI::ReverseAfterCollision() {
    const int placement = placements_;
    co_await engine::Wait::Seconds(2.0f);
    // Put back on the road meanwhile, it starts afresh there: backing up would take it off the
    // lane it was set on, for a bump where it no longer is.
    if (placement != placements_) co_return;
    reversing = car->CurrentSpeed() < 3.0f;
    if (reversing) {
        co_await engine::Wait::Seconds(1.5f);
        if (placement == placements_) reversing = false;
    }
}

// --- visibility and chases ---

void RacerAI::OnChaseStartedHandler() {
    if (gameObject().activeInHierarchy()) StartRoutine(HideUnlessChased());
}

engine::Routine RacerAI::HideUnlessChased() {
    co_await engine::Wait::Seconds(0.1f);
    if (inChase)
        StartRoutine(HpBarBillboard());
    else
        gameObject().SetActive(false);
}

engine::Routine RacerAI::HpBarBillboard() {
    engine::GameObject* cameraObject = scene().FindObject("Main Camera");
    engine::Ref<engine::Transform> camera = cameraObject ? &cameraObject->transform() : nullptr;
    while (inChase) {
        if (camera && hpBar) hpBar->transform().SetRotation(camera->rotation());
        co_await engine::Wait::EndOfFrame();
    }
}

void RacerAI::OnChaseEnded() {
    if (area == Data().CurrentLocation()) gameObject().SetActive(true);
    SetInChase(false);
}

void RacerAI::OnPlayerMoveToArea(AreaType type) {
    gameObject().SetActive(type == area);
}

// --- health ---

void RacerAI::AddMesh() {
    if (allModels.empty()) throw std::out_of_range("RacerAI : " + gameObject().name() + " has no models");
    // The index is shared by racers whose model arrays may differ in length: never read past ours.
    const size_t index = size_t(meshIndex()) % allModels.size();
    engine::GameObject* copy = scene().Instantiate(allModels[index], &transform());
    model = &copy->transform();
    engine::Transform& body = *model->GetChild(0);
    modelBlendShape = body.GetChild(0)->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
    if (modelBlendShape && modelBlendShape->blendShapeCount() > 0) modelBlendShape->SetBlendShapeWeight(0, 0.0f);
    model->SetLocalScale(Vector3(1.2f));
    model->SetLocalPosition(Vector3(0.0f, 0.2f, 0.13f));
    model->SetLocalRotation(engine::Quat::identity);
    partsQueue.clear();
    shedKits_.clear();
    for (int i = 1; i < body.childCount(); ++i) {
        engine::GameObject& part = body.GetChild(i)->gameObject();
        shedKits_.push_back(PrepareShedPart(part));
        partsQueue.push_back(&part);
    }
    meshIndex() = index + 1 >= allModels.size() ? 0 : int(index) + 1;
}

void RacerAI::OnHit() {
    if (hitParticles) {  // restart the effect on every hit, sparks that switched themselves off included
        hitParticles->SetActive(false);
        hitParticles->SetActive(true);
        for (engine::ParticleSystem* sparks : HitSparks()) {
            sparks->gameObject().SetActive(true);
            sparks->Play();
        }
    }
    const int hit = ChaseState::Current().hitMultiplier;  // as the hit bar judged it
    breakaway_.OnHit(hit);
    currentHp -= hit;
    const float left = float(currentHp) / float(HP);
    if (hpBar) hpBar->UpdateLoadingBar(std::max(0.3f, left));
    // Blend weights are percent; past zero points the body stays fully crumpled.
    if (modelBlendShape && modelBlendShape->blendShapeCount() > 0)
        modelBlendShape->SetBlendShapeWeight(
            0, engine::Mathf::Clamp(100.0f * float(HP - currentHp) / float(HP), 0.0f, 100.0f));
    ShedPart();

    if (currentHp >= 1) {
        // The hit the player waited for: the body swings up to 25 degrees about its up axis and
        // 7 about its length, five times a second, dying away, and settles straight.
        if (shake_) shake_.Kill(true);
        if (model)
            shake_ = engine::Tweens::ShakeRotation(*model, 0.7f, Vector3(0.0f, 25.0f, 7.0f), 5, 90.0f, true)
                         .SetEase(engine::Ease::OutCirc);
        GameData& data = Data();
        data.SetMainCarState(data.MainCarState() + 1.0f);
        return;
    }
    Wreck();
}

const std::vector<engine::ParticleSystem*>& RacerAI::HitSparks() {
    if (!hitSparksFound_ && hitParticles) {
        hitSparks_ = hitParticles->GetComponentsInChildren<engine::ParticleSystem>(true);
        hitSparksFound_ = true;
    }
    return hitSparks_;
}

// A small box so the part lands on the road instead of falling through it, and a body (1 kg:
// the push throws it well clear). Both are made with the model and stay switched off, out of the
// physics world, until the part is shed: a hit then only switches them on.
RacerAI::ShedKit RacerAI::PrepareShedPart(engine::GameObject& part) {
    engine::Scene::ConstructionScope scope(scene());  // switched off before they wake
    ShedKit kit{part.AddComponent<engine::BoxCollider>(), part.AddComponent<engine::Rigidbody>()};
    kit.box->SetSize(Vector3(0.4f, 0.2f, 0.4f));
    kit.box->SetEnabled(false);
    kit.body->SetEnabled(false);
    return kit;
}

void RacerAI::ShedPart() {
    if (partsQueue.empty()) return;
    engine::GameObject* part = partsQueue.front();
    partsQueue.pop_front();
    part->transform().SetParent(nullptr, true);
    ShedKit kit = shedKits_.empty() ? ShedKit{} : shedKits_.front();
    if (!shedKits_.empty()) shedKits_.pop_front();
    if (!kit.box || &kit.box->gameObject() != part) kit = PrepareShedPart(*part);  // a part queued by hand
    kit.box->SetEnabled(true);
    kit.body->SetEnabled(true);
    engine::Rigidbody* body = kit.body;
    const float side = part->transform().position().x > 0.0f ? 1.0f : -1.0f;
    // The new body joins the physics world at its first step and takes both pushes there.
    body->AddForce((Vector3(0.0f, 1.0f, 0.0f) / 3.0f + Vector3(1.0f, 0.0f, 0.0f) * side) * 17.0f,
                   engine::ForceMode::Impulse);
    body->AddTorque(RandomSpin(), engine::ForceMode::Impulse);
    scene().Destroy(part, 3.0f);
}

void RacerAI::Wreck() {
    car->StopMoving();
    gameObject().SetLayer(engine::LayerMask::DefineLayer("DestroyedRacer"));
    isDestroyed = true;
    RacerChaser::OnChaseEnded.Raise();
    GameData& data = Data();
    data.AddMoney(400);
    car->m_Downforce = 0.0f;
    if (rb) {
        rb->SetDrag(0.0f);
        rb->SetAngularDrag(0.0f);
        const Vector3 centre = transform().position() + transform().right() * engine::Random::Range(-1.0f, 1.0f);
        rb->AddExplosionForce(8000.0f, centre, 2.0f, 2.0f, engine::ForceMode::Impulse);
        rb->AddForce(transform().forward() * explosionForce * 15.0f, engine::ForceMode::Impulse);
        rb->AddTorque(RandomSpin() * explosionForce, engine::ForceMode::Force);
    }
    if (explosion) explosion->SetActive(true);
    if (fireParticles) fireParticles->SetActive(true);
    data.SetLevelProgress(data.LevelProgress() + 1);
    OnRacerDie.Raise(this);
}

void RacerAI::ReChangeModel() {
    if (model) scene().Destroy(&model->gameObject());
    model = nullptr;
    AddMesh();
    if (hpBar) {
        hpBar->UpdateLoadingBar(1.0f);
        hpBar->gameObject().SetActive(false);
    }
    currentHp = HP;
    car->TurnOnWheels();
    TargetClosestRoad(true);
    car->m_Topspeed = CruiseSpeed();
    if (explosion) explosion->SetActive(false);
    if (fireParticles) fireParticles->SetActive(false);
    isDestroyed = false;
    car->m_Downforce = 35.0f;
    transform().SetLocalScale(Vector3(1.0f));
    gameObject().SetLayer(engine::LayerMask::DefineLayer("Cars"));
    reversing = false;
    // The racer was flung about by its wreck: it starts again at rest.
    if (rb) {
        rb->SetVelocity(Vector3(0.0f));
        rb->SetAngularVelocity(Vector3(0.0f));
    }
}

}  // namespace game
