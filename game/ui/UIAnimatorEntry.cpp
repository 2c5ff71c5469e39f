/*
 * Reads an element's local placement once, so that animators can move it relative to where it
 * started. Access goes through Element, which throws with the entry's class name when no element
 * is set.
 */
#include "game/ui/UIAnimatorEntry.h"

#include <stdexcept>
#include <string>

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::RectTransform& UIAnimatorEntry::Element() const {
    if (!rectTransform) throw std::runtime_error(std::string(className_) + " : rectTransform is not set");
    return *rectTransform;
}

void UIAnimatorEntry::Initialize() {
    engine::Transform& t = Element().transform();
    originPosition = t.localPosition();
    originEulers = t.localEulerAngles();
    originScale = t.localScale();
}

}  // namespace game
