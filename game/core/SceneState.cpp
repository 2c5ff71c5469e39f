/*
 * Looks up per-scene state through the active scene on each call, so results follow a scene change
 * and are best not kept across one. GameServices::Current alone tests for a missing scene and
 * returns null then.
 */
#include "game/core/SceneState.h"

#include "engine/scene/SceneManager.h"
#include "game/core/Areas.h"
#include "game/core/ChaseState.h"
#include "game/core/GameServices.h"
#include "game/core/RacerRegistry.h"

namespace game {

ChaseState& ChaseState::Current() {
    return engine::SceneManager::Active().System<ChaseState>();
}

RacerRegistry& RacerRegistry::Current() {
    return engine::SceneManager::Active().System<RacerRegistry>();
}

Areas& Areas::Current() {
    return engine::SceneManager::Active().System<Areas>();
}

GameServices* GameServices::Current() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? &scene->System<GameServices>() : nullptr;
}

GameServices::Slot& GameServices::SlotOf(std::type_index type) {
    for (Slot& slot : slots_)
        if (slot.type == type) return slot;
    // An unknown type gets an empty slot, which the next request for it finds again.
    slots_.push_back(Slot{type, nullptr, nullptr});
    return slots_.back();
}

}  // namespace game
