#include "game/roads/CityBuilder.h"
#include "game/scene/GameScene.h"

namespace game {

// The city from assets/city: the roads with their signals, linked as the scene is built, and the
// markers of the player and racer starts.
void BuildCity(engine::Scene& scene) {
    const CityData& city = CityData::Shipped();
    CityBuilder::Build(scene, city);
    CityBuilder::BuildStartMarkers(scene, city);
}

}  // namespace game
