// The civil traffic and the area walls of scene 1, from assets/traffic.json and the city's walls.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/WheelCollider.h"
#include "game/art/CarArt.h"
#include "game/art/EdgeArt.h"
#include "game/art/PropArt.h"
#include "game/roads/CityData.h"
#include "game/scene/GameScene.h"
#include "game/traffic/BlockingWall.h"
#include "game/traffic/CivilCarsSpawner.h"
#include "game/traffic/StuckWatch.h"
#include "game/traffic/TrafficSettings.h"
#include "game/traffic/Vehicle.h"
#include "game/vehicles/CarBuilder.h"
#include "game/vehicles/CarTemplates.h"
#include "game/vehicles/PlayerCollider.h"
#include "game/vehicles/WheelModel.h"

namespace game {

engine::Prefab CivilCarPrefab(const TrafficSettings& traffic) {
    const CarSettings car = CarTemplates::Default().Get(traffic.car);
    int masks = 0;
    for (const std::string& layer : traffic.carMasks) masks |= 1 << engine::LayerMask::DefineLayer(layer);
    return engine::Prefab("Civil Car", [car, traffic, masks](engine::Scene& scene) {
        engine::Scene::ConstructionScope building(scene);
        engine::GameObject* root = CarBuilder::Build(scene, car, "Civil Car");
        // Tyres on the wheel colliders; the body comes from the car's own pick of models.
        for (WheelModel* model : root->GetComponentsInChildren<WheelModel>(true))
            CarArt::AttachWheel(scene, &model->transform(), car.wheel.radius);
        auto* vehicle = root->AddComponent<Vehicle>();
        auto wheel = [root](const char* name) {
            engine::Transform* t = root->transform().Find(name);
            return t ? t->gameObject().GetComponent<engine::WheelCollider>() : nullptr;
        };
        vehicle->frontWheels = {wheel(CarBuilder::kWheelNames[0]), wheel(CarBuilder::kWheelNames[1])};
        vehicle->backWheels = {wheel(CarBuilder::kWheelNames[2]), wheel(CarBuilder::kWheelNames[3])};
        for (int i = 0; i < CarArt::kCivilModelCount; ++i)
            vehicle->civilCarsTypes.push_back(CarArt::ModelPrefab(CarArt::Kind::Civil, i, false));
        vehicle->brakeTorque = traffic.brakeTorque;
        vehicle->settings = traffic.civilCar;
        vehicle->carMasks = masks;
        // The art's models stand on y = 0: put their wheels on the road under the resting car.
        vehicle->bodyOffset = engine::Vector3(0.0f, -CarBuilder::RestHeight(car), 0.0f);
        return root;
    });
}

// Call after the city (the spawner and the walls' places) and the player's car.
void BuildTraffic(engine::Scene& scene) {
    engine::Scene::ConstructionScope scope(scene);
    const TrafficSettings traffic = TrafficSettings::Load(TrafficSettings::DefaultPath());
    const CityData& city = CityData::Shipped();

    // The walls recognise the player's car by its PlayerCollider.
    if (engine::GameObject* player = scene.FindObject("Player Car"))
        if (!player->GetComponent<PlayerCollider>()) player->AddComponent<PlayerCollider>();

    engine::GameObject* walls = scene.Create("Area Walls");
    for (size_t i = 0; i < city.walls.size(); ++i) {
        const CityData::Wall& w = city.walls[i];
        engine::GameObject* object = scene.Create("Area Wall " + std::to_string(i), &walls->transform());
        object->transform().SetPositionAndRotation(w.position, w.rotation);
        // Child 0: the barrier, with the gate's bars on it (both go when the gate opens).
        engine::GameObject* barrier = PropArt::AttachAreaWall(scene, &object->transform(), traffic.wallSize.x);
        EdgeArt::AttachGateBars(scene, &barrier->transform(), traffic.wallSize.x);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize(traffic.wallSize);
        box->SetCenter(engine::Vector3(0.0f, traffic.wallSize.y / 2.0f, 0.0f));
        auto* wall = object->AddComponent<BlockingWall>();
        wall->type = w.type;
        wall->areaBehind = w.areaBehind;
        wall->levelUnlock = w.levelUnlock;
    }

    CivilCarsSpawner* spawner = scene.FindFirst<CivilCarsSpawner>(true);
    if (!spawner) spawner = scene.Create("Civil Cars Spawner")->AddComponent<CivilCarsSpawner>();
    spawner->neededCivilCars = traffic.neededCivilCars;
    spawner->civilPrefab = CivilCarPrefab(traffic);
    // The level's start (the game flow, built last) brings the traffic in.
    // The run report's count of civil cars and of cars that got stuck.
    scene.Create("Stuck Watch")->AddComponent<StuckWatch>();
}

}  // namespace game
