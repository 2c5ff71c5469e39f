/*
 * Turns the game's named vibration events into engine haptic kinds. They all go through Play,
 * which first asks the switch stored in the session.
 */
#include "game/services/HapticManager.h"

#include "engine/services/Haptics.h"
#include "game/services/SessionState.h"

namespace game {

void HapticManager::HapticSuperLight() {
    Play(engine::HapticKind::Selection);
}

void HapticManager::HapticLight() {
    Play(engine::HapticKind::LightImpact);
}

void HapticManager::HapticMedium() {
    Play(engine::HapticKind::MediumImpact);
}

void HapticManager::HapticHeavy() {
    Play(engine::HapticKind::HeavyImpact);
}

void HapticManager::HapticLevelPassed() {
    Play(engine::HapticKind::Success);
}

void HapticManager::HapticGameOver() {
    Play(engine::HapticKind::Failure);
}

void HapticManager::ReadVibrationFrom(VibrationSwitch isOn) {
    Session().vibrationSwitch = isOn;
}

void HapticManager::Play(engine::HapticKind kind) {
    const VibrationSwitch isOn = Session().vibrationSwitch;
    // The switch is asked on every call, so a changed setting counts at once; with no switch set,
    // nothing vibrates.
    if (!isOn || !isOn()) return;
    engine::Haptics::Play(kind);
}

}  // namespace game
