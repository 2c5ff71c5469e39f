#pragma once
// The civil traffic spawner. For now it holds the racers' start positions of each district:
// set on the scene's spawner and published class-wide when it is created, so racers read them
// without a reference to it. The traffic itself is still to be written.
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/Placement.h"

namespace game {

class CivilCarsSpawner : public engine::Component {
public:
    // The published start positions: replaced each time a spawner is created (once per load of
    // the game scene), before any racer reads them.
    static std::vector<Placement> RacerSpawnPositionsTown;
    static std::vector<Placement> RacerSpawnPositionsSuburbs;
    static std::vector<Placement> RacerSpawnPositionsDesert;

    std::vector<Placement> racerSpawnPositionsTown;
    std::vector<Placement> racerSpawnPositionsSuburbs;
    std::vector<Placement> racerSpawnPositionsDesert;

    void Awake() override;

    // Copies this spawner's start positions into the class-wide arrays.
    void PublishRacerSpawnPositions();
};

}  // namespace game
