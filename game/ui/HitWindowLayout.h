#pragma once
// Keeps the chase hit window out of the way of the chase: in a portrait screen it stands in the
// lower part under the car; in a landscape one (where the car is drawn mid-screen and the canvas
// is scaled by the height) it sits lower and smaller, so the car and the racer stay in view.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

class HitWindowLayout : public engine::Component {
public:
    engine::Vector2 portraitPosition{0.0f, 430.0f};   // canvas units above the bottom edge
    engine::Vector2 landscapePosition{0.0f, 200.0f};  // the same in a wide screen
    float landscapeScale = 0.6f;

    void Start() override;
    void LateUpdate() override;

private:
    void Apply(bool landscape);
    engine::RectTransform* rect_ = nullptr;
    int shape_ = -1;  // 0 portrait, 1 landscape: what was applied last
};

}  // namespace game
