/*
 * Adds up unscaled time over frames with stick input, so slowed game time does not delay hiding
 * and letting go does not reset it.
 */
#include "game/ui/DrivingHint.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Joystick.h"

namespace game {

void DrivingHint::Update() {
    if (!joystick || joystick->Direction() == engine::Vector2(0.0f)) return;
    driven_ += engine::Time::unscaledDeltaTime();
    if (driven_ >= drivenSeconds) gameObject().SetActive(false);
}

}  // namespace game
