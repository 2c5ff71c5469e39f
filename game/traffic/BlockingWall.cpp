#include "game/traffic/BlockingWall.h"

namespace game {

engine::Event<AreaType> BlockingWall::OnChangeArea;

}  // namespace game
