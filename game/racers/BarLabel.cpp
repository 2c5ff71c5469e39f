/*
 * Shows a label of the world as a text element on a screen canvas. OnEnable enters it in
 * BarLabelLayout, whose LateUpdate calls Place; that makes the element on first use, refreshes its
 * text and size and moves it. OnDisable leaves the list and hides the element, and OnDestroy
 * removes it, as it hangs under the canvas and not under the label.
 */
#include "game/racers/BarLabel.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/racers/BarLabelLayout.h"

namespace game {

void BarLabel::MakeDisplay() {
    engine::GameObject* canvas = scene().FindObject(kCanvasName);
    // The canvas is shared by name; an object of that name without a Canvas component doesn't
    // count.
    if (!canvas || !canvas->GetComponent<engine::Canvas>())
        canvas = engine::UiBuilder::Canvas(scene(), kCanvasName, -1);
    engine::Text* label =
        engine::UiBuilder::Label(canvas->transform(), gameObject().name(), text, fontSize, engine::Vector2(0.0f),
                                 engine::Vector2(fontSize * 5.0f, fontSize * 1.4f));
    label->outline = true;
    label->raycastTarget = false;  // never in the way of a press
    display_ = label;
}

void BarLabel::Place() {
    engine::Camera* camera = engine::Camera::main();
    if (!display_) MakeDisplay();
    engine::GameObject& shown = display_->gameObject();
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(transform().position()) : engine::Vector3(0.0f);
    engine::Canvas* canvas =
        shown.transform().parent() ? shown.transform().parent()->gameObject().GetComponent<engine::Canvas>() : nullptr;
    // A point behind the camera can still project onto the screen, so its depth decides whether
    // the element shows.
    if (!camera || !canvas || screen.z <= camera->nearClipPlane) {
        shown.SetActive(false);
        return;
    }
    display_->text = text;
    display_->fontSize = fontSize;
    display_->GetComponent<engine::RectTransform>()->SetCanvasPosition(
        canvas->ScreenToCanvas(engine::Vector2(screen.x, screen.y)) + screenOffset);
    shown.SetActive(true);
}

void BarLabel::OnEnable() {
    scene().System<BarLabelLayout>().Add(this);
}

void BarLabel::OnDisable() {
    if (BarLabelLayout* layout = scene().FindSystem<BarLabelLayout>()) layout->Remove(this);
    if (display_) display_->gameObject().SetActive(false);
}

void BarLabel::OnDestroy() {
    if (display_) scene().Destroy(&display_->gameObject());
}

}  // namespace game
