/*
 * Turns the car's revs into the pitch of a looping source and the size of its accelerator input
 * into the volume, so negative input sounds as loud as positive.
 */
#include "game/audio/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "game/vehicles/CarController.h"

namespace game {

void EngineSound::Start() {
    if (!source) return;
    source->loop = true;
    // Sets pitch and volume before playback begins.
    Update();
    source->Play();
}

void EngineSound::Update() {
    if (!car || !source) return;
    const float revs = std::clamp(car->Revs(), 0.0f, 1.0f);
    const float throttle = std::clamp(std::fabs(car->AccelInput()), 0.0f, 1.0f);
    source->pitch = idlePitch + (topPitch - idlePitch) * revs;
    source->volume = idleVolume + (throttleVolume - idleVolume) * throttle;
}

}  // namespace game
