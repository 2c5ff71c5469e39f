#include "game/ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLayer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/guidance/HudClearance.h"
#include "game/racers/BarLabel.h"

namespace game {

namespace {

using engine::UiRect;
using engine::Vector2;

std::string PathOf(const engine::Transform& t) {
    std::string path = t.gameObject().name();
    for (const engine::Transform* p = t.parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
    return path;
}

// The canvas-space box round a text's ink: texts are scaled (pop-ins, pulses) but never turned,
// so two corners tell it.
UiRect InkToCanvas(const engine::RectTransform& rt, const UiRect& ink) {
    const Vector2 a = rt.LocalToCanvas(ink.min()), b = rt.LocalToCanvas(ink.max());
    const Vector2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The control an element belongs to: the nearest object at or above it with a control on it.
const engine::GameObject* ControlOf(const engine::GameObject& g) {
    for (const engine::GameObject* o = &g; o; o = o->ParentObject())
        if (auto* s = o->GetComponent<engine::Selectable>(); s && s->enabled()) return o;
    return nullptr;
}

bool Related(const LayoutCheck::Element& a, const LayoutCheck::Element& b) {
    if (!a.graphic || !b.graphic) return false;
    const engine::Transform& ta = a.graphic->transform();
    const engine::Transform& tb = b.graphic->transform();
    if (ta.IsChildOf(&tb) || tb.IsChildOf(&ta)) return true;
    const engine::GameObject* ca = ControlOf(a.graphic->gameObject());
    return ca && ca == ControlOf(b.graphic->gameObject());
}

const char* KindName(LayoutCheck::Kind kind) {
    switch (kind) {
        case LayoutCheck::Kind::Text: return "text";
        case LayoutCheck::Kind::Control: return "control";
        case LayoutCheck::Kind::World: return "world";
        case LayoutCheck::Kind::Shape: break;
    }
    return "shape";
}

std::string Describe(const LayoutCheck::Element& e) {
    std::string s = std::string(KindName(e.kind)) + " " + e.name;
    if (e.kind == LayoutCheck::Kind::Text)
        if (auto* t = dynamic_cast<const engine::Text*>(e.graphic)) s += " \"" + t->text + "\"";
    return s;
}

// The innermost declared layer an element is in (none: the HUD itself).
const engine::GameObject* LayerOf(const engine::Graphic& g) {
    for (const engine::GameObject* o = &g.gameObject(); o; o = o->ParentObject())
        if (o->GetComponent<engine::LayoutLayer>()) return o;
    return nullptr;
}

// In a declared layer, at any depth above the element, that says `what` of itself.
template <class What>
bool InLayerThat(const engine::Graphic& g, What what) {
    for (const engine::GameObject* o = &g.gameObject(); o; o = o->ParentObject())
        if (const engine::LayoutLayer* layer = o->GetComponent<engine::LayoutLayer>(); layer && what(*layer)) return true;
    return false;
}

// In a layer drawn over everything (the splash, the pause card, the veil of a rescue).
bool HidesAll(const engine::Graphic& g) {
    return InLayerThat(g, [](const engine::LayoutLayer& l) { return l.overPanels; });
}

// In a layer that comes out of what the camera frames (the coin out of a wreck).
bool LeavesTheWorld(const engine::Graphic& g) {
    return InLayerThat(g, [](const engine::LayoutLayer& l) { return l.overWorld; });
}

// Part of something that points at a control (the lesson's hand): it must be seen too.
bool Points(const LayoutCheck::Element& e) {
    return e.graphic && InLayerThat(*e.graphic, [](const engine::LayoutLayer& l) { return l.over != nullptr; });
}

bool Inside(const UiRect& inner, const UiRect& outer) {
    const float t = LayoutCheck::kTolerance;
    return inner.x >= outer.x - t && inner.y >= outer.y - t && inner.x + inner.width <= outer.x + outer.width + t &&
           inner.y + inner.height <= outer.y + outer.height + t;
}

float Overlap(float lo1, float hi1, float lo2, float hi2) {
    return std::min(hi1, hi2) - std::max(lo1, lo2);
}

}  // namespace

std::vector<LayoutCheck::Element> LayoutCheck::Collect(engine::Scene& scene) {
    std::vector<Element> out;
    std::vector<engine::Canvas*> canvases;
    std::vector<engine::Graphic*> graphics;
    engine::Canvas::InDrawOrder(scene, canvases);
    int order = 0;
    for (engine::Canvas* canvas : canvases) {
        engine::RectTransform::FrozenLayout frozen;
        canvas->GraphicsInDrawOrder(graphics);
        for (engine::Graphic* g : graphics) {
            if (!g->isActiveAndEnabled()) continue;
            const float alpha = g->color.w * g->stateTint.w * engine::CanvasGroup::EffectiveAlpha(g->gameObject());
            if (alpha < 0.05f) continue;
            Element e;
            e.graphic = g;
            e.alpha = alpha;
            e.order = order++;
            e.name = PathOf(g->transform());
            // The racers' labels belong to the 3D view: the HUD may lie over them as over the world.
            e.followsWorld = canvas->gameObject().name() == BarLabel::kCanvasName;
            if (auto* text = dynamic_cast<const engine::Text*>(g)) {
                UiRect ink;
                if (!text->InkRect(ink)) continue;
                e.kind = Kind::Text;
                e.rect = InkToCanvas(g->rectTransform(), ink);
            } else {
                if (auto* image = dynamic_cast<const engine::Image*>(g))
                    if (image->type == engine::Image::Type::Filled && image->fillAmount <= 0.0f) continue;
                const UiRect own = g->rectTransform().rect();
                if (own.width <= 0.0f || own.height <= 0.0f) continue;
                auto* control = g->gameObject().GetComponent<engine::Selectable>();
                e.kind = control && control->enabled() ? Kind::Control : Kind::Shape;
                e.rect = HudClearance::CanvasBounds(g->rectTransform());  // turned ones too (the gear's teeth)
            }
            out.push_back(std::move(e));
        }
    }
    return out;
}

std::optional<LayoutCheck::Element> LayoutCheck::WorldBox(engine::Scene& scene, const engine::Camera& camera,
                                                          const engine::Transform& target) {
    std::vector<engine::Canvas*> canvases;
    engine::Canvas::InDrawOrder(scene, canvases);
    if (canvases.empty()) return std::nullopt;
    const engine::Canvas& canvas = *canvases.front();
    // A car's body about its centre: 1 m each side, 0.75 m up and down, 2.2 m fore and aft.
    const engine::Vector3 half(1.0f, 0.75f, 2.2f);
    const engine::Vector3 centre = target.position() + target.up() * half.y;
    Vector2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        const engine::Vector3 corner = centre + target.right() * (i & 1 ? half.x : -half.x) +
                                       target.up() * (i & 2 ? half.y : -half.y) +
                                       target.forward() * (i & 4 ? half.z : -half.z);
        const engine::Vector3 screen = camera.WorldToScreenPoint(corner);
        if (screen.z <= 0.0f) return std::nullopt;  // behind the camera
        const Vector2 p = canvas.ScreenToCanvas(Vector2(screen.x, screen.y));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Vector2 size = canvas.size() * 0.5f;
    if (hi.x < -size.x || hi.y < -size.y || lo.x > size.x || lo.y > size.y) return std::nullopt;
    Element e;
    e.kind = Kind::World;
    e.rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    e.name = target.gameObject().name();
    e.order = -1;  // under the whole interface
    return e;
}

bool LayoutCheck::Covers(const Element& lower, const Element& upper) {
    if (!upper.graphic || !lower.graphic) return false;
    const engine::Transform& below = lower.graphic->transform();
    bool belowInPanel = false;
    for (const engine::GameObject* o = &lower.graphic->gameObject(); o && !belowInPanel; o = o->ParentObject())
        belowInPanel = o->GetComponent<engine::LayoutLayer>() != nullptr;
    for (const engine::GameObject* o = &upper.graphic->gameObject(); o; o = o->ParentObject()) {
        const engine::LayoutLayer* layer = o->GetComponent<engine::LayoutLayer>();
        if (!layer || below.IsChildOf(&o->transform())) continue;
        if (layer->over) {
            if (below.IsChildOf(&layer->over->transform())) return true;
            continue;
        }
        if (layer->panelsOnly) {
            if (belowInPanel) return true;
            continue;
        }
        if (!belowInPanel || layer->overPanels) return true;
    }
    return false;
}

std::vector<std::string> LayoutCheck::Faults(const std::vector<Element>& elements, const Vector2& screen) {
    std::vector<std::string> faults;
    const Vector2 half = screen * 0.5f;
    char buffer[96];
    for (const Element& e : elements) {
        if (e.followsWorld) continue;  // labels go with their racer
        if (e.kind != Kind::Text && e.kind != Kind::Control && !Points(e)) continue;
        const float out = std::max({-half.x - e.rect.x, e.rect.x + e.rect.width - half.x, -half.y - e.rect.y,
                                    e.rect.y + e.rect.height - half.y});
        if (out <= kTolerance) continue;
        std::snprintf(buffer, sizeof buffer, " leaves the screen by %.0f", double(out));
        faults.push_back(Describe(e) + buffer);
    }
    // What a later solid shape wholly covers is out of sight (everything under the splash).
    std::vector<bool> hidden(elements.size(), false);
    for (size_t i = 0; i < elements.size(); ++i)
        for (const Element& u : elements)
            if (u.kind == Kind::Shape && u.alpha >= 0.95f && u.order > elements[i].order && elements[i].graphic &&
                u.graphic && !elements[i].graphic->transform().IsChildOf(&u.graphic->transform()) &&
                Inside(elements[i].rect, u.rect)) {
                hidden[i] = true;
                break;
            }
    std::vector<const Element*> sorted;
    std::unordered_map<const engine::GameObject*, const Element*> byObject;
    for (size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        if (hidden[i]) continue;
        sorted.push_back(&e);
        if (e.graphic) byObject.emplace(&e.graphic->gameObject(), &e);
    }
    // A shape drawn before `over` is its background when it, or a shape it belongs to (one
    // that is not above `over` too), holds `over` wholly: the distance on the pointer's badge,
    // the word in the focus ring's hole.
    auto background = [&byObject](const Element& shape, const Element& over) {
        if (shape.kind != Kind::Shape || !shape.graphic || !over.graphic || shape.order > over.order) return false;
        if (LayerOf(*shape.graphic) != LayerOf(*over.graphic)) return false;  // a panel is no one else's background
        for (const engine::GameObject* o = &shape.graphic->gameObject(); o; o = o->ParentObject()) {
            if (over.graphic->transform().IsChildOf(&o->transform())) break;
            auto it = byObject.find(o);
            if (it != byObject.end() && it->second->kind == Kind::Shape && Inside(over.rect, it->second->rect))
                return true;
        }
        return false;
    };
    std::stable_sort(sorted.begin(), sorted.end(), [](const Element* a, const Element* b) { return a->order < b->order; });
    for (size_t i = 0; i < sorted.size(); ++i) {
        const Element& lower = *sorted[i];
        for (size_t j = i + 1; j < sorted.size(); ++j) {
            const Element& upper = *sorted[j];
            const bool world = lower.kind == Kind::World || upper.kind == Kind::World;
            const Element& ui = lower.kind == Kind::World ? upper : lower;
            if (world) {
                // What the camera frames must stay in sight: a text, a control or a solid shape over it hides it.
                if (ui.kind == Kind::World || ui.followsWorld || (ui.kind == Kind::Shape && ui.alpha < kSolid))
                    continue;
                if (ui.graphic && HidesAll(*ui.graphic)) continue;  // the whole view dims on purpose
                if (ui.graphic && LeavesTheWorld(*ui.graphic)) continue;
            } else if (lower.followsWorld && !upper.followsWorld) {
                continue;
            } else {
                if (lower.kind == Kind::Shape && upper.kind == Kind::Shape) continue;  // decoration on decoration
                if ((lower.kind == Kind::Shape && lower.alpha < kSolid) ||
                    (upper.kind == Kind::Shape && upper.alpha < kSolid))
                    continue;
                if (Related(lower, upper) || Covers(lower, upper) || background(lower, upper)) continue;
            }
            const float w = Overlap(lower.rect.x, lower.rect.x + lower.rect.width, upper.rect.x,
                                    upper.rect.x + upper.rect.width);
            const float h = Overlap(lower.rect.y, lower.rect.y + lower.rect.height, upper.rect.y,
                                    upper.rect.y + upper.rect.height);
            if (w <= kTolerance || h <= kTolerance) continue;
            std::snprintf(buffer, sizeof buffer, " (%.0f x %.0f)", double(w), double(h));
            faults.push_back(Describe(upper) + (world ? " hides " : " overlaps ") + Describe(lower) + buffer);
        }
    }
    return faults;
}

}  // namespace game
