/*
 * Runs the civil cars of a level and returns wrecked racers to the road. Initialize starts a
 * routine that creates the cars, connects to the chase and wreck events, and then gives the cars
 * points in further districts. Chase events start timed visibility passes, which share one count
 * of the cars still waiting to be switched. Each wreck gets a routine of its own that shrinks,
 * hides, moves and shows the racer. The routines run across many frames, so what they hold is
 * checked again after a wait, and OnDestroy ends them with the event connections.
 */
#include "game/traffic/CivilCarsSpawner.h"

#include "engine/camera/Camera.h"
#include "engine/camera/GeometryUtility.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameData.h"
#include "game/racers/RacerAI.h"
#include "game/roads/RoadParent.h"
#include "game/traffic/BlockingWall.h"
#include "game/traffic/Vehicle.h"
#include "game/vehicles/RacerChaser.h"

namespace game {

namespace {

// Falls back to Town when there is no GameData.
AreaType CurrentArea() {
    GameData* data = GameData::Instance();
    return data ? data->CurrentLocation() : AreaType::Town;
}

}  // namespace

void CivilCarsSpawner::Awake() {
    _camera = engine::Camera::main();
    PublishRacerSpawnPositions();
}

void CivilCarsSpawner::PublishRacerSpawnPositions() {
    RacerSpawnPositionsTown() = racerSpawnPositionsTown;
    RacerSpawnPositionsSuburbs() = racerSpawnPositionsSuburbs;
    RacerSpawnPositionsDesert() = racerSpawnPositionsDesert;
}

void CivilCarsSpawner::Start() {
    if (GameData* data = GameData::Instance()) {
        levelEnd_ = data->OnEndLevel.Connect(this, &CivilCarsSpawner::OnLevelCompleted);
    }
}

void CivilCarsSpawner::OnDestroy() {
    // The routines and the event handlers all work on this object, so none may outlive it.
    StopAllRoutines();
    for (engine::Connection& subscription : chase_) subscription.Disconnect();
    areaChange_.Disconnect();
    levelEnd_.Disconnect();
}

// --- set-up ---

void CivilCarsSpawner::Initialize() {
    if (initializeCalled_) return;  // once per loaded level: a second call would double the traffic
    initializeCalled_ = true;
    StartRoutine(InitializeCars());
    if (!areaChange_.Connected())
        areaChange_ = BlockingWall::OnChangeArea.Connect(this, &CivilCarsSpawner::OnPlayerMoveToArea);
}

engine::Routine CivilCarsSpawner::InitializeCars() {
    co_await engine::Wait::EndOfFrame();
    // Read after the wait, so the district is the one in force at the end of the frame, not the
    // one when Initialize was called.
    const AreaType area = CurrentArea();
    RoadParent* roads = RoadParent::Instance();
    if (roads && civilPrefab) {
        const std::vector<RoadObject*>& pieces = roads->RoadsDependingOnArea(area);
        std::deque<int> queue = RandomPointsInArea(area);
        for (int i = 0; i < neededCivilCars && !queue.empty(); ++i) {
            // The queue holds indices into this same district's list, and RandomPointsInArea lets
            // in only pieces with at least one road point, so both lookups stay in range.
            RoadPoint* point = pieces[size_t(queue.front())]->roadPoints[0];
            queue.pop_front();
            const engine::Vector3 p = point->transform().position();
            engine::GameObject* copy = scene().Instantiate(
                civilPrefab, engine::Vector3(p.x, Vehicle::kPlacementHeight, p.z), engine::Quat::identity);
            Vehicle* car = copy->GetComponent<Vehicle>();
            if (!car) throw std::runtime_error("CivilCarsSpawner : the civil car template has no Vehicle");
            car->Initialize(point, area);
            currentCivilCars.push_back(car);
        }
    }
    // The three connections are made together, so the first one answers for all of them.
    if (!chase_[0].Connected())
        chase_ = {RacerChaser::OnChaseStarted.Connect(this, &CivilCarsSpawner::OnChaseStarted),
                  RacerChaser::OnChaseEnded.Connect(this, &CivilCarsSpawner::OnChaseEnded),
                  RacerAI::OnRacerDie.Connect(this, &CivilCarsSpawner::RespawnRacer)};
    // Comes after the loop above, since it hands points to the cars already in currentCivilCars.
    AddPointsForOtherAreas();
}

std::deque<int> CivilCarsSpawner::RandomPointsInArea(AreaType area) {
    std::deque<int> queue;
    RoadParent* roads = RoadParent::Instance();
    if (!roads) return queue;
    const std::vector<RoadObject*>& pieces = roads->RoadsDependingOnArea(area);
    std::vector<int> candidates;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i]->roadType == RoadObject::RoadType::Straight && !pieces[i]->notSpawnable &&
            !pieces[i]->roadPoints.empty())
            candidates.push_back(int(i));
    for (int n = 0; n < neededCivilCars && !candidates.empty(); ++n) {
        // The drawn entry is then erased, so no piece comes up twice. With 5 candidates and 3 cars
        // needed, the draws are from 5, then 4, then 3 entries.
        const size_t pick = size_t(engine::Random::Range(0, int(candidates.size())));
        queue.push_back(candidates[pick]);
        candidates.erase(candidates.begin() + std::ptrdiff_t(pick));
    }
    return queue;
}

void CivilCarsSpawner::AddPointsForOtherAreas() {
    std::vector<AreaType> others;
    // A level in Town adds nothing, one in Suburbs adds Town and Desert, and one in Desert adds
    // only Town.
    switch (CurrentArea()) {
        case AreaType::Town:
            break;
        case AreaType::Suburbs:
            others = {AreaType::Town, AreaType::Desert};
            break;
        case AreaType::Desert:
            others = {AreaType::Town};
            break;
    }
    RoadParent* roads = RoadParent::Instance();
    if (!roads) return;
    for (AreaType area : others) {
        const std::vector<RoadObject*>& pieces = roads->RoadsDependingOnArea(area);
        std::deque<int> queue = RandomPointsInArea(area);
        // Cars and drawn pieces are paired in order: with 10 cars and 6 pieces, the first 6 cars
        // get a point in this district.
        for (Vehicle* car : currentCivilCars) {
            if (queue.empty()) break;  // the district has fewer pieces than cars: the rest stay behind
            car->OnAreaUnlocked(area, pieces[size_t(queue.front())]->roadPoints[0]);
            queue.pop_front();
        }
    }
}

// --- the player, chases and the level ---

void CivilCarsSpawner::OnPlayerMoveToArea(AreaType area) {
    for (Vehicle* car : currentCivilCars) car->MoveToOtherArea(area);
}

void CivilCarsSpawner::OnChaseStarted() {
    chaseRunning_ = true;
    RestartVisibility(false);
}

void CivilCarsSpawner::OnChaseEnded() {
    chaseRunning_ = false;
    // Once the level is completed the end of a chase no longer brings the cars back, though the
    // chase itself is still marked as over.
    if (!levelCompleted) RestartVisibility(true);
}

void CivilCarsSpawner::RestartVisibility(bool needToBeActive) {
    // The old routine has to stop before the count is reset, or it would go on lowering the new
    // routine's count and switching cars the opposite way.
    StopRoutine(visibility_);
    carsNeededToRecheckVisibility = 0;
    visibility_ = StartRoutine(CheckingCor(needToBeActive));
}

void CivilCarsSpawner::OnLevelCompleted() {
    // Besides keeping cars hidden after a chase, this makes a visibility routine still in its
    // first 0.2 s give up before it touches a car.
    levelCompleted = true;
}

// --- showing and hiding the cars unseen ---

engine::Routine CivilCarsSpawner::CheckingCor(bool needToBeActive) {
    co_await engine::Wait::Seconds(0.2f);
    if (levelCompleted) co_return;
    CheckCarsVisibility(true, needToBeActive);
    co_await engine::Wait::Seconds(1.0f);
    // Runs until each waiting car has left the view. If 2 of 5 cars are seen at first, 3 switch at
    // once and the count is 2; it falls by one as each of the others is found out of view, a
    // second or more later.
    while (carsNeededToRecheckVisibility > 0) {
        CheckCarsVisibility(false, needToBeActive);
        co_await engine::Wait::Seconds(1.0f);
    }
}

engine::Camera* CivilCarsSpawner::ViewCamera() {
    // Looks the main camera up again when the reference is empty, as when Awake found none.
    if (!_camera) _camera = engine::Camera::main();
    return _camera.Get();
}

void CivilCarsSpawner::CheckCarsVisibility(bool initialCheck, bool needToBeActive) {
    engine::Camera* camera = ViewCamera();
    std::array<engine::Plane, 6> planes{};
    if (camera) planes = engine::GeometryUtility::CalculateFrustumPlanes(*camera);
    for (Vehicle* car : currentCivilCars) {
        if (!initialCheck && !car->NeedsToBeRechecked) continue;
        // Without a camera nothing is seen: every car switches at once. The box is taken a little
        // larger than the car, so one just outside the view's edge as the camera swings waits too.
        engine::Bounds box = car->Bounds();
        box.extents += engine::Vector3(kViewMargin);
        const bool visible = camera && engine::GeometryUtility::TestPlanesAABB(planes, box);
        // The first pass sets this flag on each car and counts those flagged; later passes look
        // only at flagged cars and lower the count as they clear it, so flags and count agree.
        car->NeedsToBeRechecked = visible;
        if (initialCheck) {
            if (visible)
                ++carsNeededToRecheckVisibility;
            else
                car->gameObject().SetActive(needToBeActive);
        } else if (!visible) {
            car->gameObject().SetActive(needToBeActive);
            --carsNeededToRecheckVisibility;
        }
    }
}

// --- wrecked racers ---

void CivilCarsSpawner::RespawnRacer(RacerAI* racer) {
    // One routine per wreck, so several racers can be waiting to return at once.
    if (racer) StartRoutine(RespawnRacerWithDelay(racer));
}

engine::Routine CivilCarsSpawner::RespawnRacerWithDelay(RacerAI* wrecked) {
    // A checked reference, since the racer may be destroyed during either wait; the routine then
    // ends quietly.
    engine::Ref<RacerAI> racer = wrecked;
    co_await engine::Wait::Seconds(3.0f);
    if (!racer) co_return;
    engine::Ref<engine::GameObject> object = &racer->gameObject();
    // Held still while it shrinks: a body whose colliders shrink under it sinks into the road.
    if (racer->rb) racer->rb->SetIsKinematic(true);
    // The shrink starts 3 s after the wreck and takes 0.6 s, so the racer is hidden at about 3.6 s
    // and moved at about 6 s. The callback holds its own reference to the object, as it runs apart
    // from this routine.
    engine::Tweens::Scale(racer->transform(), 0.1f, 0.6f).OnComplete([object] {
        if (object) object->SetActive(false);
    });
    co_await engine::Wait::Seconds(3.0f);
    if (!racer) co_return;

    const std::vector<Placement>* starts = &RacerSpawnPositionsTown();
    if (racer->area == AreaType::Suburbs) starts = &RacerSpawnPositionsSuburbs();
    if (racer->area == AreaType::Desert) starts = &RacerSpawnPositionsDesert();
    // Town's first start is the level-1 start of the first racer; the others come back elsewhere.
    const int first = racer->area == AreaType::Town && starts->size() > 1 ? 1 : 0;
    // Must come before the draw, which would otherwise index into an empty list.
    if (starts->empty())
        throw std::out_of_range("CivilCarsSpawner : no racer starts in " + std::string(AreaName(racer->area)));
    // With 4 starts in Town the draw gives 1 to 3; with a single start it gives 0, so that start
    // is still used.
    const Placement& start = (*starts)[size_t(engine::Random::Range(first, int(starts->size())))];
    // Ends any scaling still running, so it can neither change the racer's size nor hide it after
    // its return.
    engine::Tweens::Kill(racer->transform());
    racer->transform().SetPositionAndRotation(start.position, start.rotation);
    // Physics takes hold of the body again only once it stands at its new start.
    if (racer->rb) racer->rb->SetIsKinematic(false);
    racer->ReChangeModel();
    // During a chase the racer stays hidden; the chase's end shows the racers of the district.
    if (!chaseRunning_) racer->gameObject().SetActive(true);
}

}  // namespace game
