#include "game/services/HapticManager.h"

#include "engine/services/Haptics.h"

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

void HapticManager::Play(engine::HapticKind kind) {
    if (!vibrationOn_ || !vibrationOn_()) return;
    engine::Haptics::Play(kind);
}

}  // namespace game
