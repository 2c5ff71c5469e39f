#pragma once
// Marks a racer's body collider (two levels below the racer's root), so the player's view zone
// can tell racers from every other collider.
#include "engine/scene/Component.h"

namespace game {

class RacerBody : public engine::Component {};

}  // namespace game
