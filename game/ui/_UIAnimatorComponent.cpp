#include "game/ui/_UIAnimatorComponent.h"

#include <stdexcept>

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

void _UIAnimatorComponent::Initialize() {
    if (!rectTransform) throw std::runtime_error("_UIAnimatorComponent : rectTransform is not set");
    engine::Transform& t = rectTransform->transform();
    originPosition = t.localPosition();
    originEulers = t.localEulerAngles();
    originScale = t.localScale();
}

void _UIAnimatorComponent::Update() {
    if (!rectTransform) throw std::runtime_error("_UIAnimatorComponent : rectTransform is not set");
    if (PositionComponentEnabled) PositionComponent.Update(*rectTransform, originPosition);
    if (ScaleComponentEnabled) ScaleComponent.Update(*rectTransform);
    if (RotationComponentEnabled) RotationComponent.Update(*rectTransform, originEulers);
}

}  // namespace game
