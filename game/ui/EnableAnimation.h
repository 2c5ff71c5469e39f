#pragma once
// Makes an element grow from nothing to its normal size along a curve each time it is shown:
// 0.1 s at zero, then enableDelay more, then enableTime of growth.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "game/util/AnimationCurve.h"

namespace game {

class EnableAnimation : public engine::Component {
public:
    float enableDelay = 0.2f;  // s
    float enableTime = 0.2f;   // s
    AnimationCurve animationCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Vector3 _endScale{1.0f};

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Grow();
};

}  // namespace game
