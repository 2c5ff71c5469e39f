#pragma once
// The placement of an interface element inside its parent's rectangle. It sits beside the
// object's Transform: the anchored position IS the transform's local x and y (so moving the
// local position and moving the anchored position are the same thing), while the local scale
// and rotation of the Transform scale and turn the element about its pivot.
//
// Units are canvas units (the canvas's reference resolution is 1080 x 1920). An element's
// rectangle is found from its parent's: the anchors pick a point (or a stretch) of the parent,
// the pivot is placed at that point plus the anchored position, and sizeDelta adds to the
// stretch (it is the size itself when both anchors coincide).
#include <cstdint>
#include <glm/mat3x3.hpp>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& p);
    void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
    void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }
    void SetSizeWithCurrentAnchors(bool horizontal, float size);
    // Anchors, pivot, position and size in one call (scene building).
    void Set(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot, const Vector2& anchoredPosition,
             const Vector2& sizeDelta);

    // The element's rectangle in its own space (origin at the pivot).
    UiRect rect() const;
    Vector2 size() const {
        const UiRect r = rect();  // once: each call walks up to the canvas
        return {r.width, r.height};
    }
    // Own space -> canvas space (origin at the canvas centre, y up).
    glm::mat3 CanvasMatrix() const;
    Vector2 CanvasToLocal(const Vector2& canvasPoint) const;
    Vector2 LocalToCanvas(const Vector2& localPoint) const;
    // Window pixels (origin bottom-left) -> own space; false when there is no canvas above.
    bool ScreenToLocal(const Vector2& screenPoint, Vector2& local) const;
    // Is the window point inside this element's rectangle?
    bool ContainsScreenPoint(const Vector2& screenPoint) const;
    // Where the pivot is in canvas space, and moving it there (for flying an element to another
    // one whatever their anchors and parents).
    Vector2 canvasPosition() const { return LocalToCanvas(Vector2(0.0f)); }
    void SetCanvasPosition(const Vector2& canvasPoint);
    // The point of the parent (parent's own space) that the anchored position is measured from.
    Vector2 AnchorReference() const;

    RectTransform* parentRect() const;
    Canvas* canvas() const;  // the canvas this element is on (its own, or the nearest above)

    // While one is open nothing moves, so each element's rectangle and canvas matrix are worked
    // out once: drawing a canvas asks for them element by element, each up its chain of parents.
    class FrozenLayout {
    public:
        FrozenLayout();
        ~FrozenLayout();
        FrozenLayout(const FrozenLayout&) = delete;
        FrozenLayout& operator=(const FrozenLayout&) = delete;

    private:
        bool outermost_;
    };

private:
    glm::mat3 ComputeCanvasMatrix() const;
    static inline uint64_t frozen_ = 0;  // the open FrozenLayout's number; 0: none is open
    static inline uint64_t lastFrozen_ = 0;
    mutable uint64_t rectFrozen_ = 0, matrixFrozen_ = 0;  // the FrozenLayout the kept values are from
    mutable UiRect rect_;
    mutable glm::mat3 matrix_{1.0f};
};

}  // namespace engine
