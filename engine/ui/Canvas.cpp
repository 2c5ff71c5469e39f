/*
 * Converts between window pixels and canvas units, and supplies the back-to-front order of
 * canvases and of the graphics in each. A canvas enters the scene's CanvasRegistry when enabled
 * and leaves it when disabled; InDrawOrder filters and sorts that list. Every conversion goes
 * through scaleFactor, which reads the window size afresh on each call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

Canvas::Canvas() {
    static unsigned long made = 0;
    creation_ = made++;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    scene().System<UiEventSystem>();
}

void Canvas::OnEnable() {
    scene().System<CanvasRegistry>().Add(this);
}

void Canvas::OnDisable() {
    // The registry may be absent here, and then there is nothing to leave.
    if (CanvasRegistry* registry = scene().FindSystem<CanvasRegistry>()) registry->Remove(this);
}

namespace {
// Depth first, parent before children and siblings in order, so a child lands over its parent. An
// inactive object cuts off its whole branch.
void Collect(const Transform& t, std::vector<Graphic*>& out) {
    const GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) out.push_back(g);
    for (Transform* child : t.children()) Collect(*child, out);
}
}  // namespace

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    GraphicsInDrawOrder(out);
    return out;
}

void Canvas::GraphicsInDrawOrder(std::vector<Graphic*>& out) const {
    out.clear();
    Collect(transform(), out);
}

std::vector<Canvas*> Canvas::InDrawOrder(Scene& scene) {
    std::vector<Canvas*> all;
    InDrawOrder(scene, all);
    return all;
}

void Canvas::InDrawOrder(Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    if (CanvasRegistry* registry = scene.FindSystem<CanvasRegistry>())
        for (Canvas* c : registry->canvases())
            if (!c->IsDestroying() && c->isActiveAndEnabled() && !c->transform().parent()) out.push_back(c);
    // The creation tie-break is needed because std::sort is not stable and the registry's order
    // changes when a canvas is switched off and on.
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->creation_ < b->creation_;
    });
}

float Canvas::scaleFactor() const {
    float w = float(Screen::width()), h = float(Screen::height());
    // A window or reference without area would break the division and logarithm below.
    if (w <= 0.0f || h <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Blending logarithms makes the scale a weighted geometric mean: a 2160 x 1920 window on a
    // 1080 x 1920 reference gives lw = 1, lh = 0 and, at 0.5, a scale of about 1.41.
    float lw = std::log2(w / referenceResolution.x);
    float lh = std::log2(h / referenceResolution.y);
    return std::pow(2.0f, lw + (lh - lw) * matchWidthOrHeight);
}

Vector2 Canvas::size() const {
    return Vector2(float(Screen::width()), float(Screen::height())) / scaleFactor();
}

// With a 2160 x 3840 window and scale 2, pixel (2160, 1920) becomes (540, 0).
Vector2 Canvas::ScreenToCanvas(const Vector2& p) const {
    Vector2 half(float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f);
    return (p - half) / scaleFactor();
}

Vector2 Canvas::CanvasToScreen(const Vector2& p) const {
    Vector2 half(float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f);
    return p * scaleFactor() + half;
}

}  // namespace engine
