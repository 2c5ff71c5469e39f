/*
 * Asks the active scene on each call, holding no pointer here.
 */
#include "game/core/ChaseState.h"

#include "engine/scene/SceneManager.h"

namespace game {

ChaseState& ChaseState::Current() {
    return engine::SceneManager::Active().System<ChaseState>();
}

}  // namespace game
