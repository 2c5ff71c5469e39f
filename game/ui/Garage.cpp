/*
 * Sets the global time scale to 0.1 or back to 1, whatever value it had before.
 */
#include "game/ui/Garage.h"

#include "engine/time/Time.h"

namespace game {

void Garage::OnEnable() {
    engine::Time::setTimeScale(kGarageTimeScale);
}

void Garage::OnDisable() {
    engine::Time::setTimeScale(1.0f);
}

void Garage::ChangeGarageActivity(bool active) {
    engine::Time::setTimeScale(active ? kGarageTimeScale : 1.0f);
}

}  // namespace game
