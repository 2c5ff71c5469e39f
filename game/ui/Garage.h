#pragma once
// While the garage is up the city outside runs at a tenth of its speed: the world keeps moving
// behind the shop without anything happening to the car.
#include "engine/scene/Component.h"

namespace game {

class Garage : public engine::Component {
public:
    static constexpr float kGarageTimeScale = 0.1f;

    void OnEnable() override;
    void OnDisable() override;
    void ChangeGarageActivity(bool active);
};

}  // namespace game
