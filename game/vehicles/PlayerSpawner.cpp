/*
 * Copies the current level's start pose onto the player car, throwing when the game data, the car
 * or the start is absent.
 */
#include "game/vehicles/PlayerSpawner.h"

#include <stdexcept>

#include "engine/log/Format.h"
#include "engine/scene/Transform.h"
#include "game/core/GameData.h"

namespace game {

void PlayerSpawner::Start() {
    GameData* data = GameData::Instance();
    if (!data) throw std::runtime_error("PlayerSpawner : no GameData in the scene");
    if (!playerCar) throw std::runtime_error("PlayerSpawner : no player car");
    const int level = data->Level();
    // With three starts, levels 1 to 3 use entries 0 to 2; the index below is unchecked, so 0 and
    // 4 must stop here.
    if (level < 1 || level > int(spawnPoints.size()))
        throw std::out_of_range(
            engine::Format("PlayerSpawner : no spawn point for level {0} ({1} listed)", level, spawnPoints.size()));
    const engine::Transform* start = spawnPoints[size_t(level - 1)];
    playerCar->transform().SetPositionAndRotation(start->position(), start->rotation());
}

}  // namespace game
