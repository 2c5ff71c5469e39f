#pragma once
// A wall between two districts that opens as the player advances. For now it holds only the
// class-wide area event; the wall itself is still to be written.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "game/core/AreaType.h"

namespace game {

class BlockingWall : public engine::Component {
public:
    static engine::Event<AreaType> OnChangeArea;  // the player entered this area
};

}  // namespace game
