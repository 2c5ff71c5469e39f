#include "game/racers/RacerAI.h"
#include "game/racers/RacerBuilder.h"
#include "game/racers/RacerSettings.h"
#include "game/roads/CityData.h"
#include "game/scene/GameScene.h"
#include "game/traffic/CivilCarsSpawner.h"

namespace game {

namespace {

std::vector<Placement> Starts(const std::vector<CityData::Placement>& cityStarts) {
    std::vector<Placement> out;
    for (const CityData::Placement& p : cityStarts) out.push_back(Placement{p.position, p.rotation});
    return out;
}

}  // namespace

// The racers of every district from assets/racers.json. Call after the spine (racers read the
// save record when they are created) and after the city (they start on its racer starts).
void BuildRacers(engine::Scene& scene) {
    const RacerSettings settings = RacerSettings::Load(RacerSettings::DefaultPath());
    // The traffic spawner publishes the racer starts when it is created; until the scene has
    // one, the city's starts are published here.
    if (!scene.FindFirst<CivilCarsSpawner>(true)) {
        const CityData& city = CityData::Shipped();
        CivilCarsSpawner::RacerSpawnPositionsTown = Starts(city.racerStartsTown);
        CivilCarsSpawner::RacerSpawnPositionsSuburbs = Starts(city.racerStartsSuburbs);
        CivilCarsSpawner::RacerSpawnPositionsDesert = Starts(city.racerStartsDesert);
    }
    engine::Scene::ConstructionScope building(scene);
    for (const RacerSettings::Racer& racer : settings.racers) RacerBuilder::Build(scene, settings, racer);
}

}  // namespace game
