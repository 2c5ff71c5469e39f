#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/art/CarArt.h"
#include "game/core/GameData.h"
#include "game/roads/CityData.h"
#include "game/scene/GameScene.h"
#include "game/vehicles/CarBuilder.h"
#include "game/vehicles/CarTemplates.h"
#include "game/vehicles/ManualDriver.h"

namespace game {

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
    CarArt::AttachModel(scene, &car->transform(), CarArt::Kind::Player, data ? data->MainCarIndex() : 0, false);

    // A person drives it (the HUD hands it the on-screen joystick); left alone it waits on its brakes.
    car->AddComponent<ManualDriver>();
}

}  // namespace game
