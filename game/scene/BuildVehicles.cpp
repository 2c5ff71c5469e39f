#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/art/CarArt.h"
#include "game/core/GameData.h"
#include "game/roads/CityFootprint.h"
#include "game/scene/GameScene.h"
#include "game/traffic/WorldGuard.h"
#include "game/vehicles/CarBuilder.h"
#include "game/vehicles/CarTemplates.h"
#include "game/vehicles/CarUserControl.h"
#include "game/vehicles/FollowerCar.h"
#include "game/vehicles/PlayerCollider.h"
#include "game/vehicles/PlayerSpawner.h"
#include "game/vehicles/RacerChaser.h"
#include "game/vehicles/StuckRescue.h"
#include "game/vehicles/TeamHandler.h"

namespace game {

namespace {

// The escort's formation on the player car (local metres, the car faces +z), in the order the
// members are earned: a pair beside and behind, then a pair further back. At full speed each
// follower trails its slot by a few metres.
constexpr engine::Vector3 kTeamSlots[] = {
    {-3.0f, 0.0f, -4.5f}, {3.0f, 0.0f, -4.5f}, {-3.0f, 0.0f, -10.5f}, {3.0f, 0.0f, -10.5f}};

// A follower: a pursuit car like the player's first model, on its own wheels, the model its child 0.
engine::Prefab FollowerPrefab() {
    return engine::Prefab("Follower Car", [](engine::Scene& scene) {
        engine::GameObject* root = scene.Create("Follower Car");
        CarArt::AttachModel(scene, &root->transform(), CarArt::Kind::Player, 0, true);
        root->AddComponent<FollowerCar>();
        return root;
    });
}

// Slots ride at the height where a follower's wheels meet the road while the car rests on its
// springs (a little above, as a new follower appears just below its slot).
void AddTeam(engine::Scene& scene, engine::GameObject* car, float restHeight) {
    auto* team = car->AddComponent<TeamHandler>();
    team->world = &CityFootprint::Shipped();
    const engine::Prefab follower = FollowerPrefab();
    int index = 0;
    for (const engine::Vector3& slot : kTeamSlots) {
        engine::GameObject* position = scene.Create("Team Position " + std::to_string(index++), &car->transform());
        position->transform().SetLocalPosition(slot + engine::Vec3::up * (TeamHandler::kSpawnDrop * 0.5f - restHeight));
        team->teamPositions.push_back(&position->transform());
        team->teamPrefabs.push_back(follower);
    }
}

// The view zone ahead of the player car, in metres, and how long a racer must stay inside it.
constexpr float kViewZoneStart = 3.0f;
constexpr float kViewZoneLength = 42.0f;
constexpr float kViewZoneWidth = 14.0f;
constexpr float kTimeToChase = 1.5f;  // s

constexpr float kGroundDepth = 20.0f;  // m of solid ground under the road

}  // namespace

// The ground the city stands on and the player's pursuit car with its escort; the spawner puts
// it on the current level's start before the first frame (and before the escort is created).
void BuildVehicles(engine::Scene& scene) {
    engine::Scene::ConstructionScope building(scene);
    const CarTemplates& cars = CarTemplates::Default();

    // The city is flat: one slab under all three districts (top at y = 0).
    engine::GameObject* ground = scene.Create("City Ground");
    ground->SetLayer(engine::LayerMask::DefineLayer("Ground"));
    // Deep, so a cone or a shed part that a car's body presses into the road is pushed back up
    // rather than out through the bottom (a metre-thick slab let them fall under the city).
    ground->transform().SetPosition(engine::Vector3(0.0f, -kGroundDepth * 0.5f, 0.0f));
    ground->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(1000.0f, kGroundDepth, 1000.0f));

    // Built before the car, so it places the car before anything else starts.
    auto* spawner = scene.Create("Player Spawner")->AddComponent<PlayerSpawner>();
    if (engine::GameObject* starts = scene.FindObject("Player Starts"))
        for (engine::Transform* start : starts->transform().children()) spawner->spawnPoints.push_back(start);

    const CarSettings& player = cars.Get("player");
    GameData* data = GameData::Instance();
    engine::GameObject* car = CarBuilder::Build(scene, player, "Player Car");
    car->SetTag("Player");
    engine::GameObject* model =
        CarArt::AttachModel(scene, &car->transform(), CarArt::Kind::Player, data ? data->MainCarIndex() : 0, false);

    // The view zone: a box ahead of the car. A racer kept inside it for a moment is locked on.
    engine::GameObject* zone = scene.Create("View Zone", &car->transform());
    zone->SetLayer(engine::LayerMask::DefineLayer("ViewZone"));
    zone->transform().SetLocalPosition(engine::Vector3(0.0f, 1.0f, kViewZoneStart + kViewZoneLength / 2.0f));
    auto* zoneBox = zone->AddComponent<engine::BoxCollider>();
    zoneBox->SetSize(engine::Vector3(kViewZoneWidth, 4.0f, kViewZoneLength));
    zoneBox->SetIsTrigger(true);
    auto* chaser = zone->AddComponent<RacerChaser>();
    chaser->timeToChase = kTimeToChase;

    AddTeam(scene, car, CarBuilder::RestHeight(player));
    // Nothing stays outside the fenced city or under the road: a body that gets there is put back.
    scene.Create("World Guard")->AddComponent<WorldGuard>();

    // A person drives it through the on-screen joystick (the HUD hands it over); during a
    // chase it drives itself.
    auto* control = car->AddComponent<CarUserControl>();
    control->chaser = chaser;
    control->world = &CityFootprint::Shipped();
    control->model = &model->transform();
    control->hitCurve = AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.2f, 2.2f}});
    spawner->playerCar = control;
    car->AddComponent<PlayerCollider>()->rotate = [control] { control->Rotate(); };
    // Pinned against a corner or a shut gate: backed out, then put back on the road (the HUD
    // hands it the screen's veil).
    auto* rescue = car->AddComponent<StuckRescue>();
    rescue->reportsPlayer = true;
    rescue->trying = [control] { return control->TryingToMove(); };
    rescue->area = [car] {
        // The district it stands in (the level's own district if it is somehow off the map).
        AreaType here = AreaType::Town;
        if (CityFootprint::Shipped().Owner(car->transform().position(), here)) return here;
        GameData* game = GameData::Instance();
        return game ? game->CurrentLocation() : AreaType::Town;
    };
}

}  // namespace game
