/*
 * Passes Awake and LateUpdate on to the entries in list order; each entry needs its rectTransform
 * set before Awake.
 */
#include "game/ui/UICanvasAnimator.h"

namespace game {

void UICanvasAnimator::Awake() {
    for (UIAnimatorComponent& a : uiAnimators) a.Initialize();
}

void UICanvasAnimator::LateUpdate() {
    for (UIAnimatorComponent& a : uiAnimators) a.Update();
}

}  // namespace game
