/*
 * Makes ready-styled interface elements by calling engine::UiBuilder and then adjusting a few
 * fields of the result. Each builder returns a plain pointer, so the caller can go on changing the
 * element. Captions, pills and dots turn raycastTarget off, while cards and covers leave it as
 * UiBuilder set it. No state is kept between calls.
 */
#include "game/scene/UiKit.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace game {

using engine::Image;
using engine::UiBuilder;
using engine::Vector2;

engine::Text* UiKit::Caption(engine::Transform& parent, const std::string& name, const std::string& text, float size,
                             const Vector2& pos, const Vector2& box, const engine::Color& color,
                             const Vector2& anchor) {
    engine::Text* t = UiBuilder::Label(parent, name, text, size, pos, box, color, anchor);
    t->outline = true;
    t->raycastTarget = false;
    return t;
}

Image* UiKit::Pill(engine::Transform& parent, const std::string& name, const Vector2& pos, const Vector2& size,
                   const engine::Color& color, const Vector2& anchor) {
    Image* p = UiBuilder::Panel(parent, name, pos, size, color, Image::Shape::RoundedRect, anchor);
    // Worked out once from the given height, so a height of 100 gives a radius of 50; a later
    // resize needs a new radius.
    p->cornerRadius = size.y / 2.0f;
    p->raycastTarget = false;
    return p;
}

Image* UiKit::Card(engine::Transform& parent, const std::string& name, const Vector2& pos, const Vector2& size,
                   const engine::Color& color, float radius) {
    Image* c = UiBuilder::Panel(parent, name, pos, size, color, Image::Shape::RoundedRect);
    c->cornerRadius = radius;
    return c;
}

Image* UiKit::Dot(engine::Transform& parent, const std::string& name, const Vector2& pos, float diameter,
                  const engine::Color& color) {
    Image* d = UiBuilder::Panel(parent, name, pos, Vector2(diameter), color, Image::Shape::Circle);
    d->raycastTarget = false;
    return d;
}

Image* UiKit::Cover(engine::Transform& parent, const std::string& name, const engine::Color& color) {
    Image* c = UiBuilder::Panel(parent, name, Vector2(0.0f), Vector2(0.0f), color);
    // Anchors at 0 and 1 with zero size make the element follow its parent's size.
    c->rectTransform().Set(Vector2(0.0f), Vector2(1.0f), Vector2(0.5f), Vector2(0.0f), Vector2(0.0f));
    return c;
}

engine::Text* UiKit::Label(engine::Button& button) {
    // Relies on the label staying the button's first child; do not insert anything before it.
    return button.transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
}

void UiKit::SetLabelSize(engine::Button& button, float size) {
    // A button whose first child has no Text is left unchanged.
    if (engine::Text* label = Label(button)) label->fontSize = size;
}

engine::LayoutLayer* UiKit::Declare(engine::Component& layer, const std::string& why, bool overPanels) {
    // The mark goes on the object that owns the given component.
    auto* declared = layer.gameObject().AddComponent<engine::LayoutLayer>();
    declared->why = why;
    declared->overPanels = overPanels;
    return declared;
}

}  // namespace game
