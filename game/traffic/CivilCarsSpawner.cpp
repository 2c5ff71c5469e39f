#include "game/traffic/CivilCarsSpawner.h"

namespace game {

std::vector<Placement> CivilCarsSpawner::RacerSpawnPositionsTown;
std::vector<Placement> CivilCarsSpawner::RacerSpawnPositionsSuburbs;
std::vector<Placement> CivilCarsSpawner::RacerSpawnPositionsDesert;

void CivilCarsSpawner::Awake() {
    PublishRacerSpawnPositions();
}

void CivilCarsSpawner::PublishRacerSpawnPositions() {
    RacerSpawnPositionsTown = racerSpawnPositionsTown;
    RacerSpawnPositionsSuburbs = racerSpawnPositionsSuburbs;
    RacerSpawnPositionsDesert = racerSpawnPositionsDesert;
}

}  // namespace game
