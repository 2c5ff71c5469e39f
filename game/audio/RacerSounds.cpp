/*
 * Compares the racer with the copy kept from the previous frame and plays a positioned sound for
 * each change found.
 */
#include "game/audio/RacerSounds.h"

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
    // Two hits within one frame make one sound, and a rise in hit points makes none.
    if (racer->currentHp < lastHp_) SFXPool::PlaySFXPositioned(SFXType::Hit, at);
    if (racer->isDestroyed && !wasDestroyed_) SFXPool::PlaySFXPositioned(SFXType::Wreck, at);
    if (!racer->isDestroyed && wasDestroyed_) SFXPool::PlaySFXPositioned(SFXType::Spawn_1, at);
    lastHp_ = racer->currentHp;
    wasDestroyed_ = racer->isDestroyed;
}

}  // namespace game
