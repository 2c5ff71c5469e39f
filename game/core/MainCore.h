#pragma once
// Asks for 60 frames a second, without waiting for the display's refresh.
#include "engine/scene/Component.h"

namespace game {

class MainCore : public engine::Component {
public:
    void Awake() override;
};

}  // namespace game
