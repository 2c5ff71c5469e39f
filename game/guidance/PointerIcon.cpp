/*
 * Moves and turns the HUD pointer's picture and animates its size. Position goes to the parent,
 * while rotation and scale go to the icon itself. Show and Hide flip one flag and stop the running
 * scale routine before starting their own, so the two never fight over the scale.
 */
#include "game/guidance/PointerIcon.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PointerIcon::SetIconPosition(const engine::Vector3& position, const engine::Quaternion& rotation) {
    if (engine::Transform* holder = transform().parent()) {
        auto* rect = holder->gameObject().GetComponent<engine::RectTransform>();
        engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
        // A holder on a canvas needs the pixel point converted to canvas units; any other holder
        // takes the pixels as its position.
        if (rect && canvas)
            rect->SetCanvasPosition(canvas->ScreenToCanvas(engine::Vector2(position.x, position.y)));
        else
            holder->SetPosition(engine::Vector3(position.x, position.y, 0.0f));
    }
    transform().SetRotation(rotation);
}

void PointerIcon::Show() {
    // The flag starts true, so Show does nothing until a Hide has run, and a repeated call doesn't
    // restart the growth.
    if (_isShown) return;
    _isShown = true;
    StopAllRoutines();
    StartRoutine(ShowProcess());
}

void PointerIcon::Hide() {
    if (!_isShown) return;
    _isShown = false;
    StopAllRoutines();
    StartRoutine(HideProcess());
}

// Grows in over a quarter of a second.
engine::Routine PointerIcon::ShowProcess() {
    if (_image) _image->SetEnabled(true);
    transform().SetLocalScale(engine::Vector3(0.0f));
    float t = 0.0f;
    for (;;) {
        t += 4.0f * engine::Time::deltaTime();
        // Leaving before the scale is set keeps it from passing 1 on a long frame.
        if (t >= 1.0f) break;
        transform().SetLocalScale(engine::Vector3(t));
        co_await engine::Wait::NextFrame();
    }
    transform().SetLocalScale(engine::Vector3(1.0f));
}

// Shrinks out over a quarter of a second, then hides the picture.
engine::Routine PointerIcon::HideProcess() {
    float t = 0.0f;
    while (t < 1.0f) {
        transform().SetLocalScale(engine::Vector3(1.0f - t));
        t += 4.0f * engine::Time::deltaTime();
        co_await engine::Wait::NextFrame();
    }
    if (_image) _image->SetEnabled(false);
}

}  // namespace game
