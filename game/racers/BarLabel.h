#pragma once
// A short text shown on a world-space bar (the HP bar's percentage). The renderer draws `text`.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class BarLabel : public engine::Component {
public:
    std::string text;
};

}  // namespace game
