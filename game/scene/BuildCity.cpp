#include "game/roads/CityBuilder.h"
#include "game/roads/RoadObject.h"
#include "game/scene/GameScene.h"

namespace game {

// The city from assets/city: the roads with their signals, linked as the scene is built, and the
// markers of the player and racer starts.
void BuildCity(engine::Scene& scene) {
    const CityData& city = CityData::Shipped();
    const bool logLinking = RoadObject::logLinking;
    RoadObject::logLinking = false;  // the shipped city is checked by --check-city; no need to hear it each load
    CityBuilder::Build(scene, city);
    RoadObject::logLinking = logLinking;
    CityBuilder::BuildStartMarkers(scene, city);
}

}  // namespace game
