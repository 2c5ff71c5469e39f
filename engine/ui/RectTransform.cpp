/*
 * Works out where an element lies by walking up its parents to the canvas. rect gives its size
 * around its pivot, AnchorReference the parent point it is measured from, and CanvasMatrix chains
 * these with rotation and scale into canvas space. Screen points travel the other way, through the
 * canvas and the inverse matrix. An open FrozenLayout lets rect and CanvasMatrix keep their
 * results.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
glm::mat3 Translate(const Vector2& t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}
}  // namespace

Vector2 RectTransform::anchoredPosition() const {
    Vector3 p = transform().localPosition();
    return {p.x, p.y};
}

// The transform's z is kept, since only x and y belong to the layout.
void RectTransform::SetAnchoredPosition(const Vector2& p) {
    Vector3 l = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, l.z});
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    RectTransform* parent = parentRect();
    Vector2 parentSize = parent ? parent->size() : Vector2(0.0f);
    int i = horizontal ? 0 : 1;
    // Takes off what the anchors already stretch: in a parent 1000 wide with anchors 0.25 and
    // 0.75, a size of 600 needs a sizeDelta of 100.
    sizeDelta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::Set(const Vector2& aMin, const Vector2& aMax, const Vector2& piv, const Vector2& pos,
                        const Vector2& size) {
    anchorMin = aMin;
    anchorMax = aMax;
    pivot = piv;
    sizeDelta = size;
    SetAnchoredPosition(pos);
}

void RectTransform::SetCanvasPosition(const Vector2& canvasPoint) {
    RectTransform* parent = parentRect();
    Vector2 inParent = parent ? parent->CanvasToLocal(canvasPoint) : canvasPoint;
    // A parent squashed flat has no inverse and yields infinity; the element then stays where it
    // is.
    if (!std::isfinite(inParent.x) || !std::isfinite(inParent.y)) return;
    SetAnchoredPosition(inParent - AnchorReference());
}

RectTransform* RectTransform::parentRect() const {
    if (GetComponent<Canvas>()) return nullptr;  // a canvas is the root of its elements
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return GetComponentInParent<Canvas>();
}

RectTransform::FrozenLayout::FrozenLayout() : outermost_(frozen_ == 0) {
    // Each outermost freeze takes a new number, so values kept from an earlier one no longer match
    // and need no clearing. A nested freeze shares the open number and leaves it in place when it
    // closes.
    if (outermost_) frozen_ = ++lastFrozen_;
}

RectTransform::FrozenLayout::~FrozenLayout() {
    if (outermost_) frozen_ = 0;
}

UiRect RectTransform::rect() const {
    // A change to anchors, size or pivot after this value is kept goes unseen until the freeze
    // ends.
    if (frozen_ && rectFrozen_ == frozen_) return rect_;
    Vector2 size = sizeDelta;
    // A canvas takes its own size and ignores sizeDelta; without a parent rectangle, sizeDelta is
    // the whole size.
    if (Canvas* own = GetComponent<Canvas>()) {
        size = own->size();
    } else if (RectTransform* parent = parentRect()) {
        size += parent->size() * (anchorMax - anchorMin);
    }
    const UiRect r{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    if (frozen_) {
        rect_ = r;
        rectFrozen_ = frozen_;
    }
    return r;
}

// With stretched anchors the pivot picks the point between them: a centred parent 1000 wide and
// anchors 0.25 and 0.75 give -250 to 250, so pivot 0 means -250.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* parent = parentRect();
    if (!parent) return Vector2(0.0f);
    UiRect pr = parent->rect();
    Vector2 lo = pr.min() + Vector2(pr.width, pr.height) * anchorMin;
    Vector2 hi = pr.min() + Vector2(pr.width, pr.height) * anchorMax;
    return lo + (hi - lo) * pivot;
}

glm::mat3 RectTransform::CanvasMatrix() const {
    if (frozen_ && matrixFrozen_ == frozen_) return matrix_;
    const glm::mat3 m = ComputeCanvasMatrix();
    if (frozen_) {
        matrix_ = m;
        matrixFrozen_ = frozen_;
    }
    return m;
}

glm::mat3 RectTransform::ComputeCanvasMatrix() const {
    if (GetComponent<Canvas>()) return glm::mat3(1.0f);
    RectTransform* parent = parentRect();
    glm::mat3 parentMatrix = parent ? parent->CanvasMatrix() : glm::mat3(1.0f);
    // Rotation and scale from the transform, seen straight on (an element turned about x or y
    // narrows, as it would in an orthographic view).
    glm::mat3 r = glm::mat3_cast(transform().localRotation());
    Vector3 s = transform().localScale();
    glm::mat3 rs(1.0f);
    // Only the x and y parts of each rotated axis are kept: a turn of 60 degrees about y halves
    // the width.
    rs[0] = glm::vec3(r[0][0] * s.x, r[0][1] * s.x, 0.0f);
    rs[1] = glm::vec3(r[1][0] * s.y, r[1][1] * s.y, 0.0f);
    // Applied from right to left: turn and scale about the pivot, move the pivot into place, then
    // the parent's matrix.
    return parentMatrix * Translate(AnchorReference() + anchoredPosition()) * rs;
}

Vector2 RectTransform::LocalToCanvas(const Vector2& p) const {
    glm::vec3 v = CanvasMatrix() * glm::vec3(p, 1.0f);
    return {v.x, v.y};
}

Vector2 RectTransform::CanvasToLocal(const Vector2& p) const {
    glm::mat3 m = CanvasMatrix();
    // A scale of zero on the way up cannot be undone; infinity tells callers that no local point
    // exists.
    if (std::fabs(glm::determinant(m)) < 1e-12f) return Vector2(INFINITY);
    glm::vec3 v = glm::inverse(m) * glm::vec3(p, 1.0f);
    return {v.x, v.y};
}

bool RectTransform::ScreenToLocal(const Vector2& screenPoint, Vector2& local) const {
    Canvas* c = canvas();
    if (!c) return false;
    local = CanvasToLocal(c->ScreenToCanvas(screenPoint));
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    Vector2 local;
    return ScreenToLocal(screenPoint, local) && rect().Contains(local);
}

}  // namespace engine
