#include "game/scene/GameScene.h"

namespace game {

void BuildVehicles(engine::Scene&) {}

}  // namespace game
