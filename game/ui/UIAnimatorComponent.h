#pragma once
// One self-running animation of an interface element, kept as a record in a UICanvasAnimator:
// it can bob the element along one axis, pulse or grow its scale, and swing or spin it about
// one axis, all from the game clock. A record with no part enabled only keeps where its element
// stood when it was initialised (the win/lose panel keeps such records).
#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
}

namespace game {

class UIAnimatorComponent {
public:
    engine::RectTransform* rectTransform = nullptr;

    class UIPositionComponent {
    public:
        enum class PositionAxis : int32_t { Y = 0, X = 1, Z = 2 };
        float positionDelta = 1.0f;
        float moveFrequency = 1.0f;  // radians per second
        PositionAxis axis = PositionAxis::Y;

        // Bobs about the origin: origin + positionDelta x cos(time x moveFrequency) on the axis.
        void Update(engine::RectTransform& parent, const engine::Vector3& origin);
    };

    class UIScaleComponent {
    public:
        bool loop = true;
        float scaleSpeed = 1.0f;
        float scaleLength = 1.0f;
        float targetScale = 1.0f;

        void Update(engine::RectTransform& parent);

    private:
        float scalingTime = 0.0f;
    };

    class UIRotationComponent {
    public:
        enum class RotationAxis : int32_t { Y = 0, X = 1, Z = 2 };
        float degreesPerSecond = 1.0f;
        float rotationAngle = 45.0f;
        bool limitRotation = false;
        RotationAxis axis = RotationAxis::Y;

        void Update(engine::RectTransform& parent, const engine::Vector3& origin);

    private:
        engine::Vector3 rotation{0.0f};
    };

    bool PositionComponentEnabled = false;
    UIPositionComponent PositionComponent;
    bool ScaleComponentEnabled = false;
    UIScaleComponent ScaleComponent;
    bool RotationComponentEnabled = false;
    UIRotationComponent RotationComponent;

    // Records the element's rest placement: local position, Euler angles and scale.
    void Initialize();
    void Update();

    engine::Vector3 OriginPosition() const { return originPosition; }
    engine::Vector3 OriginEulers() const { return originEulers; }
    engine::Vector3 OriginScale() const { return originScale; }

private:
    engine::RectTransform& Element() const;

    engine::Vector3 originPosition{0.0f};
    engine::Vector3 originEulers{0.0f};
    engine::Vector3 originScale{1.0f};
};

// Euler index (x 0, y 1, z 2) of an axis value (Y 0, X 1, Z 2); -1 when outside 0..2.
int EulerIndexOfAxis(int32_t axis);

}  // namespace game
