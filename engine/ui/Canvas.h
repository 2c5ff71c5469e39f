#pragma once
// The root of a screen-space interface. Its rectangle covers the window; its units are those
// of a portrait reference resolution of 1080 x 1920 scaled to the window (matching width and
// height half and half, so other aspect ratios keep the layout's proportions). Canvas space
// has its origin at the window's centre, y up. Canvases with a higher sortingOrder draw on top
// and are hit first.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;

class Canvas : public Component {
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;  // 0: follow the width, 1: follow the height
    int sortingOrder = 0;

    Canvas();
    void Awake() override;  // makes sure a RectTransform is there
    void OnEnable() override;
    void OnDisable() override;

    // Window pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's size in canvas units.
    Vector2 size() const;
    Vector2 ScreenToCanvas(const Vector2& screenPixels) const;
    Vector2 CanvasToScreen(const Vector2& canvasPoint) const;

    // The enabled graphics on active objects below the canvas, back to front.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    void GraphicsInDrawOrder(std::vector<Graphic*>& out) const;  // into a list kept between frames
    // Every active, enabled root canvas of the scene, back to front (by sortingOrder, then
    // creation).
    static std::vector<Canvas*> InDrawOrder(Scene& scene);
    static void InDrawOrder(Scene& scene, std::vector<Canvas*>& out);

private:
    unsigned long creation_;  // canvases made earlier draw first among the same sortingOrder
};

}  // namespace engine
