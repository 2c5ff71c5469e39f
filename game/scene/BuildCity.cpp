#include "game/core/GameServices.h"
#include "game/roads/CityBuilder.h"
#include "game/roads/RoadLinking.h"
#include "game/roads/RoadParent.h"
#include "game/scene/GameScene.h"
#include "game/traffic/CivilCarsSpawner.h"

namespace game {

// The city from assets/city: the roads with their signals, linked as the scene is built, and the
// markers of the player and racer starts.
void BuildCity(engine::Scene& scene) {
    const CityData& city = CityData::Shipped();
    bool& logLinking = scene.System<RoadLinking>().logLinking;
    const bool wasLogging = logLinking;
    logLinking = false;  // the shipped city is checked by --check-city; no need to hear it each load
    scene.System<GameServices>().Register(CityBuilder::Build(scene, city));
    logLinking = wasLogging;
    CityBuilder::BuildStartMarkers(scene, city);

    // The traffic spawner holds the racers' start positions of each district (it publishes them
    // for the racers as it is created); the traffic itself joins it later.
    auto* spawner = scene.Create("Civil Cars Spawner")->AddComponent<CivilCarsSpawner>();
    auto copy = [](const std::vector<CityData::Placement>& from) {
        std::vector<Placement> to;
        for (const CityData::Placement& p : from) to.push_back({p.position, p.rotation});
        return to;
    };
    spawner->racerSpawnPositionsTown = copy(city.racerStartsTown);
    spawner->racerSpawnPositionsSuburbs = copy(city.racerStartsSuburbs);
    spawner->racerSpawnPositionsDesert = copy(city.racerStartsDesert);
}

}  // namespace game
