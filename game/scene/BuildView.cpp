#include "game/scene/GameScene.h"

namespace game {

void BuildView(engine::Scene&) {}

}  // namespace game
