/*
 * Runs the enabled parts in a fixed order, position, scale, then rotation, giving position and
 * rotation the element's recorded starting values.
 */
#include "game/ui/_UIAnimatorComponent.h"

#include "engine/ui/RectTransform.h"

namespace game {

void _UIAnimatorComponent::Update() {
    engine::RectTransform& element = Element();
    if (PositionComponentEnabled) PositionComponent.Update(element, originPosition);
    if (ScaleComponentEnabled) ScaleComponent.Update(element);
    if (RotationComponentEnabled) RotationComponent.Update(element, originEulers);
}

}  // namespace game
