/*
 * Assembles ready-made interface elements out of game objects and components. Rect and Stretch
 * create an object with its rectangle, Panel and Label add an image or a text to it, and the Make
 * functions combine these into controls and wire up the references the control needs. Decorative
 * children have raycastTarget switched off so that presses reach the element meant to take them.
 * The returned pointers are to components already attached to their objects, so callers adjust
 * them and do not delete them.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

GameObject* UiBuilder::Canvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject* go = scene.Create(name);
    go->AddComponent<RectTransform>();
    // The engine:: prefix is needed: inside UiBuilder the plain name Canvas means this function,
    // not the component class.
    go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

RectTransform* UiBuilder::Rect(Transform& parent, const std::string& name, const Vector2& position, const Vector2& size,
                               const Vector2& anchor) {
    GameObject* go = parent.scene().Create(name, &parent);
    RectTransform* r = go->AddComponent<RectTransform>();
    // Both anchors are the same point, so the rectangle keeps its own size when the parent is
    // resized. The pivot is the centre, which makes position the place of the element's middle.
    r->Set(anchor, anchor, Vector2(0.5f), position, size);
    return r;
}

RectTransform* UiBuilder::Stretch(Transform& parent, const std::string& name) {
    GameObject* go = parent.scene().Create(name, &parent);
    RectTransform* r = go->AddComponent<RectTransform>();
    // Anchors at the parent's two opposite corners with a size of zero: the rectangle adds nothing
    // to the parent's extent and follows it when it changes.
    r->Set(Vector2(0.0f), Vector2(1.0f), Vector2(0.5f), Vector2(0.0f), Vector2(0.0f));
    return r;
}

Image* UiBuilder::Panel(Transform& parent, const std::string& name, const Vector2& position, const Vector2& size,
                        const Color& color, Image::Shape shape, const Vector2& anchor) {
    RectTransform* r = Rect(parent, name, position, size, anchor);
    Image* img = r->gameObject().AddComponent<Image>();
    img->color = color;
    img->shape = shape;
    return img;
}

Text* UiBuilder::Label(Transform& parent, const std::string& name, const std::string& text, float fontSize,
                       const Vector2& position, const Vector2& size, const Color& color, const Vector2& anchor) {
    RectTransform* r = Rect(parent, name, position, size, anchor);
    Text* t = r->gameObject().AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    // Text lets raycasts through, so a label lying over a control does not swallow its presses.
    t->raycastTarget = false;
    return t;
}

Button* UiBuilder::MakeButton(Transform& parent, const std::string& name, const std::string& label,
                              const Vector2& position, const Vector2& size, const Color& color, const Vector2& anchor) {
    Image* img = Panel(parent, name, position, size, color, Image::Shape::RoundedRect, anchor);
    // Corners and lettering scale with the height: a button 100 units high gets a radius of 30 and
    // a font size of 42.
    img->cornerRadius = size.y * 0.3f;
    Text* t = Label(img->transform(), "Label", label, size.y * 0.42f, Vector2(0.0f), size);
    t->outline = true;
    t->outlineWidth = 2.5f;
    Button* b = img->gameObject().AddComponent<Button>();
    b->targetGraphic = img;
    return b;
}

Toggle* UiBuilder::MakeToggle(Transform& parent, const std::string& name, const std::string& label,
                              const Vector2& position, bool isOn, const Vector2& anchor) {
    // The root is 420 wide, so it spans -210 to 210 around its centre. The box covers -205 to -125
    // and the label -100 to 200, which leaves a gap of 25 between them.
    RectTransform* root = Rect(parent, name, position, Vector2(420.0f, 90.0f), anchor);
    Image* hit = root->gameObject().AddComponent<Image>();
    // A fully transparent image over the whole root makes the label and the gap clickable as well
    // as the box.
    hit->color = Colors::clear;
    Image* box = Panel(*root->GetComponent<Transform>(), "Box", Vector2(-165.0f, 0.0f), Vector2(80.0f), Colors::white,
                       Image::Shape::RoundedRect);
    box->cornerRadius = 16.0f;
    box->raycastTarget = false;
    Image* check = Panel(box->transform(), "Checkmark", Vector2(0.0f), Vector2(48.0f), Colors::Hex(0x2e9e44),
                         Image::Shape::RoundedRect);
    check->cornerRadius = 10.0f;
    check->raycastTarget = false;
    Text* t = Label(root->transform(), "Label", label, 44.0f, Vector2(50.0f, 0.0f), Vector2(300.0f, 90.0f));
    t->alignment = TextAnchor::MiddleLeft;
    t->outline = true;
    Toggle* toggle = root->gameObject().AddComponent<Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = check;
    // Comes after graphic is set, since ShowState needs it. SetIsOn(false) would return early
    // because a new toggle is already off, and the check mark would not be updated.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

Slider* UiBuilder::MakeSlider(Transform& parent, const std::string& name, const Vector2& position, const Vector2& size,
                              float minValue, float maxValue, float value, const Vector2& anchor) {
    Image* track = Panel(parent, name, position, size, Colors::Hex(0x39424e), Image::Shape::RoundedRect, anchor);
    // Half the height as the radius rounds the ends into half circles.
    track->cornerRadius = size.y * 0.5f;
    RectTransform* fill = Stretch(track->transform(), "Fill");
    Image* fillImage = fill->gameObject().AddComponent<Image>();
    fillImage->color = Colors::Hex(0x3fa9f5);
    fillImage->shape = Image::Shape::RoundedRect;
    fillImage->cornerRadius = size.y * 0.5f;
    fillImage->raycastTarget = false;
    // The pivot goes to the left edge, the side from which the fill grows.
    fill->pivot = Vector2(0.0f, 0.5f);
    RectTransform* handle =
        Rect(track->transform(), "Handle", Vector2(0.0f), Vector2(size.y * 1.8f), Vector2(0.0f, 0.5f));
    Image* knob = handle->gameObject().AddComponent<Image>();
    knob->shape = Image::Shape::Circle;
    knob->raycastTarget = false;
    Slider* s = track->gameObject().AddComponent<Slider>();
    s->targetGraphic = knob;
    s->fillRect = fill;
    s->handleRect = handle;
    s->minValue = minValue;
    s->maxValue = maxValue;
    // Must follow the range and the rectangles. Against the default range of 0 to 1, a value of 5
    // would be clamped to 1, and without the rectangles the fill and knob would not be placed.
    s->SetValueWithoutNotify(value);
    return s;
}

InputField* UiBuilder::MakeInputField(Transform& parent, const std::string& name, const std::string& placeholder,
                                      const Vector2& position, const Vector2& size, const Vector2& anchor) {
    Image* box = Panel(parent, name, position, size, Colors::white, Image::Shape::RoundedRect, anchor);
    box->cornerRadius = 18.0f;
    // Placeholder and typed text share font size, place and size, so one can stand in for the
    // other without a jump. Taking 40 off the width leaves a margin of 20 at each side.
    Text* ph = Label(box->transform(), "Placeholder", placeholder, size.y * 0.45f, Vector2(0.0f),
                     size - Vector2(40.0f, 0.0f), Color(0.45f, 0.45f, 0.5f, 1.0f));
    ph->alignment = TextAnchor::MiddleLeft;
    Text* t = Label(box->transform(), "Text", "", size.y * 0.45f, Vector2(0.0f), size - Vector2(40.0f, 0.0f),
                    Colors::Hex(0x1b1f24));
    t->alignment = TextAnchor::MiddleLeft;
    // Typed text stays on one line instead of breaking at the box's width.
    t->wrap = false;
    InputField* f = box->gameObject().AddComponent<InputField>();
    f->textComponent = t;
    f->placeholder = ph;
    return f;
}

Joystick* UiBuilder::MakeJoystick(Transform& parent, const std::string& name, float areaHeight,
                                  const Vector2& restPosition, float baseDiameter) {
    GameObject* go = parent.scene().Create(name, &parent);
    RectTransform* area = go->AddComponent<RectTransform>();
    // The anchors span the parent's bottom edge and the pivot is the bottom centre, so the area is
    // as wide as the parent and rises areaHeight from its lower edge.
    area->Set(Vector2(0.0f), Vector2(1.0f, 0.0f), Vector2(0.5f, 0.0f), Vector2(0.0f), Vector2(0.0f, areaHeight));
    Image* areaImage = go->AddComponent<Image>();
    areaImage->color = Colors::clear;  // invisible, but it takes the presses
    Image* base = Panel(*area->GetComponent<Transform>(), "Background", restPosition, Vector2(baseDiameter),
                        Color(1, 1, 1, 0.28f), Image::Shape::Circle, Vector2(0.5f, 0.0f));
    base->raycastTarget = false;
    // Ring and knob are children of the base and move along with it. At the default diameter of
    // 300 they measure 282 and 126.
    Image* ring = Panel(base->transform(), "Ring", Vector2(0.0f), Vector2(baseDiameter * 0.94f),
                        Color(0.1f, 0.12f, 0.16f, 0.35f), Image::Shape::Circle);
    ring->raycastTarget = false;
    Image* knob = Panel(base->transform(), "Handle", Vector2(0.0f), Vector2(baseDiameter * 0.42f), Color(1, 1, 1, 0.9f),
                        Image::Shape::Circle);
    knob->raycastTarget = false;
    Joystick* j = go->AddComponent<Joystick>();
    j->background = &base->rectTransform();
    j->handle = &knob->rectTransform();
    return j;
}

}  // namespace engine
