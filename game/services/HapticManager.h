#pragma once
// STUB until the haptics land.
#include "engine/scene/Component.h"

namespace game {

class HapticManager : public engine::Component {
public:
    static void HapticSuperLight() {}
    static void HapticLight() {}
    static void HapticMedium() {}
    static void HapticHeavy() {}
    static void HapticLevelPassed() {}
    static void HapticGameOver() {}
};

}  // namespace game
