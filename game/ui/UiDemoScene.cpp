/*
 * Defines the UI demo's scene builder, which leaves its scene untouched.
 */
#include "game/scene/GameScene.h"

namespace game {

void BuildUiDemoScene(engine::Scene&) {}

}  // namespace game
