#pragma once
// An animator entry of the same shape as UIAnimatorComponent whose parts carry nothing and do
// nothing: the win/lose panel keeps these only to record its elements' starting placement.
#include "engine/math/Vector.h"
#include "game/ui/UIAnimatorEntry.h"

namespace engine {
class RectTransform;
}

namespace game {

class _UIAnimatorComponent : public UIAnimatorEntry {
public:
    _UIAnimatorComponent() : UIAnimatorEntry("_UIAnimatorComponent") {}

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

    bool PositionComponentEnabled = false;
    UIPositionComponent PositionComponent;
    bool ScaleComponentEnabled = false;
    UIScaleComponent ScaleComponent;
    bool RotationComponentEnabled = false;
    UIRotationComponent RotationComponent;

    void Update();
};

}  // namespace game
