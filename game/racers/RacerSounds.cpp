/*
 * Compares the racer's hit points and wreck flag with the last reading and plays a positioned
 * sound for each change; Start takes the first reading, so the opening values are not heard as
 * changes.
 */
#include "game/racers/RacerSounds.h"

#include "engine/scene/Transform.h"
#include "game/audio/SFXPool.h"
#include "game/racers/RacerAI.h"

namespace game {

void RacerSounds::Start() {
    if (!racer) return;
    lastHp_ = racer->currentHp;
    wasDestroyed_ = racer->isDestroyed;
}

void RacerSounds::Update() {
    if (!racer) return;
    const engine::Vector3 at = racer->transform().position();
    // A hit from the bar's ends (2 points) knocks dully; a good one crunches.
    if (racer->currentHp < lastHp_)
        SFXPool::PlaySFXPositioned(lastHp_ - racer->currentHp <= kWeakHitPoints ? SFXType::WeakHit : SFXType::Hit, at);
    if (racer->isDestroyed && !wasDestroyed_) SFXPool::PlaySFXPositioned(SFXType::Wreck, at);
    if (!racer->isDestroyed && wasDestroyed_) SFXPool::PlaySFXPositioned(SFXType::Spawn_1, at);
    // Stored after the comparisons; a rise in hit points moves the mark up without a hit sound.
    lastHp_ = racer->currentHp;
    wasDestroyed_ = racer->isDestroyed;
}

}  // namespace game
