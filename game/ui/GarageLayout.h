#pragma once
// Keeps the garage's row of upgrade cards between its title at the top and the Play control at
// the bottom: where it stands in a tall screen when there is room, else (a phone on its side, a
// desktop window, a narrow phone) centred in the room left between them and shrunk to fit it
// and the screen's width.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

class GarageLayout : public engine::Component {
public:
    engine::RectTransform* title = nullptr;  // anchored at the top
    engine::RectTransform* play = nullptr;   // anchored at the bottom
    engine::RectTransform* row = nullptr;    // the cards, anchored at the bottom
    float margin = 20.0f;                    // canvas units kept clear round the row
    // In a wide screen the title moves up into the top row (between the money and the gear), to
    // leave the cards more of the height.
    float wideTitleY = -90.0f;

    void Start() override;
    void LateUpdate() override;

private:
    engine::Vector2 position_{0.0f};  // the row's place in a tall screen
    float titleY_ = 0.0f;             // the title's, likewise
    engine::Vector2 canvas_{0.0f};
    bool started_ = false;
};

}  // namespace game
