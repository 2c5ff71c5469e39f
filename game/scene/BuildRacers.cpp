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
    RacerSettings settings = RacerSettings::Load(RacerSettings::DefaultPath());
    // The traffic spawner publishes the racer starts when it is created; until the scene has
    // one, the city's starts are published here.
    const CivilCarsSpawner* spawner = scene.FindFirst<CivilCarsSpawner>(true);
    if (!spawner) {
        const CityData& city = CityData::Shipped();
        CivilCarsSpawner::RacerSpawnPositionsTown() = Starts(city.racerStartsTown);
        CivilCarsSpawner::RacerSpawnPositionsSuburbs() = Starts(city.racerStartsSuburbs);
        CivilCarsSpawner::RacerSpawnPositionsDesert() = Starts(city.racerStartsDesert);
    }
    // No more racers in a district than it has starts: the spawner's own, which it has not
    // published yet while the scene is being built.
    using StartList = const std::vector<Placement>*;
    const StartList starts[kAreaCount] = {
        spawner ? &spawner->racerSpawnPositionsTown : &CivilCarsSpawner::RacerSpawnPositionsTown(),
        spawner ? &spawner->racerSpawnPositionsSuburbs : &CivilCarsSpawner::RacerSpawnPositionsSuburbs(),
        spawner ? &spawner->racerSpawnPositionsDesert : &CivilCarsSpawner::RacerSpawnPositionsDesert()};
    settings.KeepWithinStarts([&](AreaType area) { return starts[int(area)]->size(); }, RacerSettings::DefaultPath());
    engine::Scene::ConstructionScope building(scene);
    for (const RacerSettings::Racer& racer : settings.racers) RacerBuilder::Build(scene, settings, racer);
}

}  // namespace game
