#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/scene/GameScene.h"
#include "game/vehicles/CarBuilder.h"
#include "game/vehicles/CarTemplates.h"
#include "game/vehicles/TestGroundDriver.h"

namespace game {

void BuildVehicles(engine::Scene& scene) {
    engine::Scene::ConstructionScope building(scene);
    const CarTemplates& cars = CarTemplates::Default();

    // A flat test ground (top at y = 0) for the player car until the city is built here.
    engine::GameObject* ground = scene.Create("Test Ground");
    ground->SetLayer(engine::LayerMask::DefineLayer("Ground"));
    ground->transform().SetPosition(engine::Vector3(0.0f, -0.5f, 0.0f));
    ground->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(1000.0f, 1.0f, 1000.0f));

    const CarSettings& player = cars.Get("player");
    engine::GameObject* car =
        CarBuilder::Build(scene, player, "Player Car", engine::Vector3(0.0f, CarBuilder::RestHeight(player), 0.0f));
    car->SetTag("Player");
    car->AddComponent<TestGroundDriver>();
}

}  // namespace game
