#pragma once
// An animator entry of the same shape as UIAnimatorComponent whose parts carry nothing and do
// nothing: the win/lose panel keeps these only to record its elements' starting placement.
#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
}

namespace game {

class _UIAnimatorComponent {
public:
    class UIPositionComponent {
    public:
        void Update(engine::RectTransform&, const engine::Vector3&) {}
    };
    class UIScaleComponent {
    public:
        void Update(engine::RectTransform&) {}
    };
    class UIRotationComponent {
    public:
        void Update(engine::RectTransform&, const engine::Vector3&) {}
    };

    engine::RectTransform* rectTransform = nullptr;
    bool PositionComponentEnabled = false;
    UIPositionComponent PositionComponent;
    bool ScaleComponentEnabled = false;
    UIScaleComponent ScaleComponent;
    bool RotationComponentEnabled = false;
    UIRotationComponent RotationComponent;

    void Initialize();
    void Update();

    engine::Vector3 OriginPosition() const { return originPosition; }
    engine::Vector3 OriginEulers() const { return originEulers; }
    engine::Vector3 OriginScale() const { return originScale; }

protected:
    engine::Vector3 originPosition{0.0f};
    engine::Vector3 originEulers{0.0f};
    engine::Vector3 originScale{1.0f};
};

}  // namespace game
