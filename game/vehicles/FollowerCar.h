#pragma once
// STUB until the follower team lands.
#include "engine/scene/Component.h"

namespace game {

class FollowerCar : public engine::Component {};

}  // namespace game
