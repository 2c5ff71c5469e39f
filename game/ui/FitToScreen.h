#pragma once
// Keeps a centred panel (the settings, the testers' panel, the level-passed card) wholly on the
// screen: where the canvas is too short or too narrow for it, as in a phone held on its side, it
// is shrunk, and drawn nearer the centre in step, until it fits with a margin all round.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace game {

class FitToScreen : public engine::Component {
public:
    float margin = 16.0f;  // canvas units kept clear at the screen's edges

    void Start() override;
    void LateUpdate() override;

private:
    engine::Vector2 position_{0.0f};  // the anchored position it was built with
    engine::Vector2 canvas_{0.0f};    // the canvas size the last fit was made for
    bool started_ = false;
};

}  // namespace game
