#include "game/scene/GameScene.h"

namespace game {

void BuildCity(engine::Scene&) {}

}  // namespace game
