/*
 * Pairs a getter and a setter for one property with an end value, and hands them to the shared
 * tween makers along with the duration and the target. The lambdas hold a plain pointer to the
 * target, so they may run only while it lives. Two-dimensional values travel as Vector3 with z at
 * zero, and the setters drop z again.
 */
#include "engine/ui/UiTweens.h"

#include "engine/math/Mathf.h"
#include "engine/tween/TweenMaking.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::Tweens {

Tween AnchorPos(RectTransform& r, const Vector2& endValue, float duration) {
    RectTransform* p = &r;
    return MakeValue<Vector3>([p] { return Vector3(p->anchoredPosition(), 0.0f); },
                              [p](Vector3 v) {
                                  p->SetAnchoredPosition({v.x, v.y});
                              },
                              Vector3(endValue, 0.0f), duration, &r, r.scene());
}

Tween AnchorPosX(RectTransform& r, float endValue, float duration) {
    RectTransform* p = &r;
    // Works on x alone, so it can run beside AnchorPosY, whereas AnchorPos writes both coordinates
    // at every step.
    return MakeValue<float>([p] { return p->anchoredPosition().x; }, [p](float v) { p->SetAnchoredPositionX(v); },
                            endValue, duration, &r, r.scene());
}

Tween AnchorPosY(RectTransform& r, float endValue, float duration) {
    RectTransform* p = &r;
    return MakeValue<float>([p] { return p->anchoredPosition().y; }, [p](float v) { p->SetAnchoredPositionY(v); },
                            endValue, duration, &r, r.scene());
}

Tween SizeDelta(RectTransform& r, const Vector2& endValue, float duration) {
    RectTransform* p = &r;
    return MakeValue<Vector3>([p] { return Vector3(p->sizeDelta, 0.0f); },
                              [p](Vector3 v) {
                                  p->sizeDelta = {v.x, v.y};
                              },
                              Vector3(endValue, 0.0f), duration, &r, r.scene());
}

Tween CanvasMove(RectTransform& r, const Vector2& canvasPoint, float duration) {
    RectTransform* p = &r;
    // Both ends of the movement are in canvas space, so the getter and setter use the canvas
    // position instead of the anchored one.
    return MakeValue<Vector3>([p] { return Vector3(p->canvasPosition(), 0.0f); },
                              [p](Vector3 v) {
                                  p->SetCanvasPosition({v.x, v.y});
                              },
                              Vector3(canvasPoint, 0.0f), duration, &r, r.scene());
}

Tween ColorTo(Graphic& g, const Color& endValue, float duration) {
    Graphic* p = &g;
    // The core is filled in by hand here, with its getter, setter and end value set before Launch
    // receives it. The setter writes the whole colour, so it also overwrites the alpha that Fade
    // animates.
    auto core = std::make_shared<ValueTween<Color>>();
    core->getter = [p] { return p->color; };
    core->setter = [p](Color c) { p->color = c; };
    core->to = endValue;
    return Launch(core, duration, &g, g.scene());
}

Tween Fade(Graphic& g, float endAlpha, float duration) {
    Graphic* p = &g;
    // Touches only w, leaving red, green and blue to other code.
    return MakeValue<float>([p] { return p->color.w; }, [p](float a) { p->color.w = a; }, endAlpha, duration, &g,
                            g.scene());
}

Tween Fade(CanvasGroup& g, float endAlpha, float duration) {
    CanvasGroup* p = &g;
    // The graphics keep their own colours, since UiRenderer::BuildCanvas multiplies this alpha in
    // when it makes their faces.
    return MakeValue<float>([p] { return p->alpha; }, [p](float a) { p->alpha = a; }, endAlpha, duration, &g,
                            g.scene());
}

Tween FillAmount(Image& image, float endValue, float duration) {
    Image* p = &image;
    // The end value is clamped first: 1.4 becomes 1, so the full duration is spent reaching a full
    // image.
    return MakeValue<float>([p] { return p->fillAmount; }, [p](float v) { p->SetFillAmount(v); },
                            Mathf::Clamp01(endValue), duration, &image, image.scene());
}

Tween PunchAnchorPos(RectTransform& r, const Vector2& punch, float duration, int vibrato, float elasticity) {
    RectTransform* p = &r;
    return MakeOffset(
        r, [p] { return Vector3(p->anchoredPosition(), 0.0f); },
        [p](const Vector3& b, const Vector3& o) {
            // The offset is added to the base, not to the current position, so steps do not
            // accumulate: base (10, 20) with offset (3, -2) gives (13, 18).
            p->SetAnchoredPosition({b.x + o.x, b.y + o.y});
        },
        [=] { return PunchOf(Vector3(punch, 0.0f), duration, vibrato, elasticity); }, duration);
}

}  // namespace engine::Tweens
