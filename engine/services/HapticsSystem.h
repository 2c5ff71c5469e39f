#pragma once
// Gives the haptics backend its turn at the start of every frame, so patterns of several pulses
// play on time.
#include "engine/scene/AppSystem.h"

namespace engine {

class HapticsSystem : public AppSystem {
public:
    int Order() const override { return -50; }  // after the window has polled the gamepads
    void BeginFrame() override;
};

}  // namespace engine
