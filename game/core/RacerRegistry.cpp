/*
 * Hands out the loaded scene's racer registry, which the scene itself holds.
 */
#include "game/core/RacerRegistry.h"

#include "engine/scene/SceneManager.h"

namespace game {

RacerRegistry& RacerRegistry::Current() {
    return engine::SceneManager::Active().System<RacerRegistry>();
}

}  // namespace game
