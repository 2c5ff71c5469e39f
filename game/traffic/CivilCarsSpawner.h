#pragma once
// The civil traffic of a level: a fixed set of civil cars placed on distinct straight pieces of
// the level's district at the end of the first frame, carried over to whichever district the
// player drives into, hidden when a chase starts and shown again after it, each car switched
// only while the camera does not see it. It also holds the racers' start positions of each
// district (published to the scene's racer registry when it is created, so racers read them
// without a reference to it) and puts a wrecked racer back on the map 6 s after the wreck.
#include <array>
#include <deque>
#include <vector>

#include "engine/event/Connection.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/core/AreaType.h"
#include "game/core/LevelTraffic.h"
#include "game/core/Placement.h"
#include "game/core/RacerRegistry.h"

namespace engine {
class Camera;
}

namespace game {

class RacerAI;
class Vehicle;

class CivilCarsSpawner : public engine::Component, public LevelTraffic {
public:
    // m added round a car's box when the spawner asks whether the camera sees it.
    static constexpr float kViewMargin = 3.0f;

    // The published start positions: replaced each time a spawner is created (once per load of
    // the game scene), before any racer reads them; the scene's racer registry holds them.
    static std::vector<Placement>& RacerSpawnPositionsTown() { return RacerRegistry::Current().startsTown; }
    static std::vector<Placement>& RacerSpawnPositionsSuburbs() { return RacerRegistry::Current().startsSuburbs; }
    static std::vector<Placement>& RacerSpawnPositionsDesert() { return RacerRegistry::Current().startsDesert; }

    int neededCivilCars = 0;     // civil cars per level
    engine::Prefab civilPrefab;  // builds one civil car (a Vehicle on its root)
    std::vector<Placement> racerSpawnPositionsTown;
    std::vector<Placement> racerSpawnPositionsSuburbs;
    std::vector<Placement> racerSpawnPositionsDesert;
    std::vector<Vehicle*> currentCivilCars;  // this level's cars, in creation order
    engine::Ref<engine::Camera> _camera;     // the camera the visibility passes look through
    int carsNeededToRecheckVisibility = 0;   // cars whose switch waits until they leave the view
    bool levelCompleted = false;

    // Starts the set-up of this level's traffic; the game flow calls it once per loaded level
    // (later calls do nothing).
    void Initialize() override;
    engine::Routine InitializeCars();
    // Distinct candidate pieces (straight and spawnable) of the district, as indices into its
    // piece list in drawing order: neededCivilCars of them, or every candidate when it has fewer.
    std::deque<int> RandomPointsInArea(AreaType area);
    void AddPointsForOtherAreas();
    void OnPlayerMoveToArea(AreaType area);
    void OnChaseStarted();
    void OnChaseEnded();
    engine::Routine CheckingCor(bool needToBeActive);
    void CheckCarsVisibility(bool initialCheck, bool needToBeActive);
    void OnLevelCompleted();
    void RespawnRacer(RacerAI* racer);
    engine::Routine RespawnRacerWithDelay(RacerAI* racer);

    // Copies this spawner's start positions into the scene's racer registry.
    void PublishRacerSpawnPositions();

    bool chaseRunning() const { return chaseRunning_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Cancels a running visibility routine (and its count) and starts a fresh one.
    void RestartVisibility(bool needToBeActive);
    engine::Camera* ViewCamera();

    engine::RoutineHandle visibility_;
    bool chaseRunning_ = false;
    bool initializeCalled_ = false;
    engine::Connection areaChange_;
    std::array<engine::Connection, 3> chase_;  // the chase's start and end, wrecks
    engine::Connection levelEnd_;
};

}  // namespace game
