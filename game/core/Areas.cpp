/*
 * Looks the system up afresh on each call and caches nothing.
 */
#include "game/core/Areas.h"

#include "engine/scene/SceneManager.h"

namespace game {

Areas& Areas::Current() {
    return engine::SceneManager::Active().System<Areas>();
}

}  // namespace game
