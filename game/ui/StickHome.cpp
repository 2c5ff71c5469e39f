/*
 * Copies the comfort setting's stick side into the joystick's home each frame the stick is not
 * held.
 */
#include "game/ui/StickHome.h"

#include "engine/ui/Joystick.h"
#include "game/core/ComfortSettings.h"

namespace game {

void StickHome::Awake() {
    // A joystick assigned beforehand is kept; with none found, Update does nothing.
    if (!joystick) joystick = GetComponent<engine::Joystick>();
}

void StickHome::Update() {
    if (!joystick || joystick->isHeld()) return;
    switch (ComfortSettings::stickSide()) {
        case ComfortSettings::StickSide::Left:
            joystick->home = engine::Joystick::Home::Left;
            break;
        case ComfortSettings::StickSide::Right:
            joystick->home = engine::Joystick::Home::Right;
            break;
        default:
            joystick->home = engine::Joystick::Home::Floating;
            break;
    }
}

}  // namespace game
