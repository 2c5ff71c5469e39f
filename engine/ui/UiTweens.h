#pragma once
// The interface's tweens: an element's anchored position, size and canvas position, a graphic's
// colour and alpha, a canvas group's alpha, an image's fill. Each animates from its value when
// the tween starts to the end value, in the target's scene, and dies with the target (the same
// rules and defaults as engine/tween/Tweens, whose namespace they share).
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"

namespace engine {

class RectTransform;
class Graphic;
class Image;
class CanvasGroup;

namespace Tweens {

Tween AnchorPos(RectTransform& r, const Vector2& endValue, float duration);
Tween AnchorPosX(RectTransform& r, float endValue, float duration);
Tween AnchorPosY(RectTransform& r, float endValue, float duration);
Tween SizeDelta(RectTransform& r, const Vector2& endValue, float duration);
// Moves the element's pivot to a point of canvas space (RectTransform::canvasPosition of
// another element), whatever their anchors and parents.
Tween CanvasMove(RectTransform& r, const Vector2& canvasPoint, float duration);

Tween ColorTo(Graphic& g, const Color& endValue, float duration);
Tween Fade(Graphic& g, float endAlpha, float duration);
Tween Fade(CanvasGroup& g, float endAlpha, float duration);
Tween FillAmount(Image& image, float endValue, float duration);

Tween PunchAnchorPos(RectTransform& r, const Vector2& punch, float duration, int vibrato = 10, float elasticity = 1.0f);

}  // namespace Tweens
}  // namespace engine
