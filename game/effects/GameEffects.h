#pragma once
// The rows of the scene's effect pool, by name: play one with
//   VFXPool::PlayVFX(GameEffects::kConfetti, position);
#include <memory>

#include "game/effects/VFXData.h"

namespace game {

class GameEffects {
public:
    static constexpr VFXType kHitSparks{0};
    static constexpr VFXType kExplosion{1};
    static constexpr VFXType kConfetti{2};

    // The table in that row order, with the looks of game/art.
    static std::shared_ptr<VFXData> Table();
};

}  // namespace game
