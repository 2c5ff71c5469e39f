#include "game/ui/GameUI.h"

#include "engine/scene/InstanceLookup.h"

namespace game {

int GameUI::HitMultiplier = 0;

GameUI* GameUI::Instance() {
    return engine::InstanceLookup<GameUI>::Get();
}

}  // namespace game
