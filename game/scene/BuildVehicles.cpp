#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/art/CarArt.h"
#include "game/core/GameData.h"
#include "game/roads/CityData.h"
#include "game/scene/GameScene.h"
#include "game/vehicles/CarBuilder.h"
#include "game/vehicles/CarTemplates.h"
#include "game/vehicles/CarUserControl.h"
#include "game/vehicles/RacerChaser.h"

namespace game {

namespace {
// The view zone ahead of the player car, in metres, and how long a racer must stay inside it.
constexpr float kViewZoneStart = 3.0f;
constexpr float kViewZoneLength = 42.0f;
constexpr float kViewZoneWidth = 14.0f;
constexpr float kTimeToChase = 1.5f;  // s
}  // namespace

// The ground the city stands on and the player's pursuit car at the current level's start.
void BuildVehicles(engine::Scene& scene) {
    engine::Scene::ConstructionScope building(scene);
    const CarTemplates& cars = CarTemplates::Default();

    // The city is flat: one slab under all three districts (top at y = 0).
    engine::GameObject* ground = scene.Create("City Ground");
    ground->SetLayer(engine::LayerMask::DefineLayer("Ground"));
    ground->transform().SetPosition(engine::Vector3(0.0f, -0.5f, 0.0f));
    ground->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(1000.0f, 1.0f, 1000.0f));

    const CarSettings& player = cars.Get("player");
    const CityData& city = CityData::Shipped();
    GameData* data = GameData::Instance();
    const int level = data ? data->Level() : 1;
    CityData::Placement start;
    if (level >= 1 && level <= int(city.playerStarts.size())) {
        start = city.playerStarts[size_t(level - 1)];
    } else if (!city.playerStarts.empty()) {
        engine::Debug::LogWarning(
            engine::Format("BuildVehicles : no player start for level {0}; using level 1's", level));
        start = city.playerStarts[0];
    }
    engine::Vector3 at(start.position.x, CarBuilder::RestHeight(player), start.position.z);
    engine::GameObject* car = CarBuilder::Build(scene, player, "Player Car", at, start.rotation);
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

    // A person drives it through the on-screen joystick (the HUD hands it over); during a
    // chase it drives itself.
    auto* control = car->AddComponent<CarUserControl>();
    control->chaser = chaser;
    control->model = &model->transform();
    control->hitCurve = AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.2f, 2.2f}});
}

}  // namespace game
