/*
 * Finds the loaded scene's services and the slot that remembers each type.
 */
#include "game/core/GameServices.h"

#include "engine/scene/SceneManager.h"

namespace game {

GameServices* GameServices::Current() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? &scene->System<GameServices>() : nullptr;
}

GameServices::Slot& GameServices::SlotOf(std::type_index type) {
    for (Slot& slot : slots_)
        if (slot.type == type) return slot;
    // Adding a slot may move the others, so a reference returned earlier must not be kept across
    // this.
    slots_.push_back(Slot{type, nullptr, nullptr});
    return slots_.back();
}

}  // namespace game
