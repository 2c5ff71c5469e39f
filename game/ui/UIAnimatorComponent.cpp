/*
 * Animates one interface element from the game clock. Each frame Update runs the enabled parts in
 * turn, and each writes a different field of the same transform: position, scale or Euler angles.
 * Initialize has to come first, because the position part swings about the placement it records;
 * without it the element would bob about zero. Both calls throw when rectTransform is not set.
 */
#include "game/ui/UIAnimatorComponent.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace game {

using engine::Vector3;

// Axis values put Y before X while a vector holds x first, so 0 and 1 trade places: axis 0 gives
// index 1.
int EulerIndexOfAxis(int32_t axis) {
    switch (axis) {
        case 0:
            return 1;  // Y
        case 1:
            return 0;  // X
        case 2:
            return 2;  // Z
        default:
            return -1;
    }
}

void UIAnimatorComponent::UIPositionComponent::Update(engine::RectTransform& parent, const Vector3& origin) {
    int i = EulerIndexOfAxis(int32_t(axis));
    if (i < 0) return;  // an unknown axis leaves the element alone
    Vector3 p = origin;
    // Added to the recorded origin, not to the current place, so no drift builds up; at time 0 the
    // cosine is 1 and the element stands a full positionDelta away.
    p[i] += positionDelta * std::cos(engine::Time::time() * moveFrequency);
    parent.transform().SetLocalPosition(p);
}

void UIAnimatorComponent::UIScaleComponent::Update(engine::RectTransform& parent) {
    scalingTime = engine::Time::time() * scaleSpeed;
    engine::Transform& t = parent.transform();
    if (loop) {
        // A zero length has nothing to ping-pong over: the element rests at the target.
        float p = scaleLength > 0.0f ? engine::Mathf::PingPong(scalingTime, scaleLength) : 0.0f;
        // With targetScale 1 and scaleLength 0.2 the scale runs between 1 and 1.2.
        float s = targetScale + p;
        t.SetLocalScale(Vector3(s));
    } else if (t.localScale().x < targetScale) {
        // Only x is compared, and only growth happens: an element already at or above the target
        // is left as it is.
        t.SetLocalScale(
            engine::Vec3::MoveTowards(t.localScale(), Vector3(targetScale), engine::Time::deltaTime() * scaleSpeed));
    }
}

void UIAnimatorComponent::UIRotationComponent::Update(engine::RectTransform& parent, const Vector3&) {
    int i = EulerIndexOfAxis(int32_t(axis));
    if (i < 0) return;  // an unknown axis leaves the element alone, as the position part does
    engine::Transform& t = parent.transform();
    if (limitRotation) {
        float a = engine::Mathf::SmoothStep(-rotationAngle, rotationAngle,
                                            engine::Mathf::PingPong(engine::Time::time() * degreesPerSecond, 1.0f));
        Vector3 e(0.0f);
        e[i] = a;
        t.SetLocalEulerAngles(e);
    } else {
        // The angle is carried in rotation, starting from 0, instead of being read back from the
        // transform; the other two axes are held at zero.
        float angle = rotation[i] + engine::Time::deltaTime() * degreesPerSecond;
        rotation = Vector3(0.0f);
        rotation[i] = angle;
        t.SetLocalEulerAngles(rotation);
    }
}

engine::RectTransform& UIAnimatorComponent::Element() const {
    if (!rectTransform) throw std::runtime_error("UIAnimatorComponent : rectTransform is not set");
    return *rectTransform;
}

void UIAnimatorComponent::Initialize() {
    engine::Transform& t = Element().transform();
    originPosition = t.localPosition();
    originEulers = t.localEulerAngles();
    originScale = t.localScale();
}

void UIAnimatorComponent::Update() {
    engine::RectTransform& element = Element();
    if (PositionComponentEnabled) PositionComponent.Update(element, originPosition);
    if (ScaleComponentEnabled) ScaleComponent.Update(element);
    if (RotationComponentEnabled) RotationComponent.Update(element, originEulers);
}

}  // namespace game
