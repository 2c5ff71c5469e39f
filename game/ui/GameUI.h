#pragma once
// The game's HUD. For now it holds only the strength of the latest hit, which the chased racer
// reads when the dash lands; the HUD itself is still to be written.
#include "engine/scene/Component.h"

namespace game {

class GameUI : public engine::Component {
public:
    // The scene's GameUI, or none.
    static GameUI* Instance();

    // Hit points the latest judged hit takes (never below 2 once a hit was judged; 0 before).
    static int HitMultiplier;
};

}  // namespace game
