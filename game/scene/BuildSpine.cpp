#include "game/scene/GameScene.h"

namespace game {

void BuildSpine(engine::Scene&) {}

}  // namespace game
