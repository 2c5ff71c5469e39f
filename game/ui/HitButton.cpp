/*
 * Funnels key, gamepad and pointer presses into Press, whose result those callers ignore.
 */
#include "game/ui/HitButton.h"

#include "engine/input/Input.h"
#include "game/ui/GameUI.h"
#include "game/vehicles/CarUserControl.h"

namespace game {

bool HitButton::Press() {
    if (!ui || !car) return false;
    if (ui->isCurrentlyHitting || car->isHitting) return false;
    ui->UpdateHitInfo();
    car->HitRacer();
    // Raised last, so listeners run after UpdateHitInfo and HitRacer have returned; a refused
    // press never gets here.
    onPressed.Raise();
    return true;
}

void HitButton::Update() {
    using engine::Input;
    if (Input::GetKeyDown(engine::Key::Space) || Input::GetKeyDown(engine::Key::Return) ||
        Input::GetGamepadButtonDown(engine::GamepadButton::South))
        Press();
}

void HitButton::OnPointerDown(engine::PointerEventData&) {
    Press();
}

}  // namespace game
