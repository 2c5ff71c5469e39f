#include "game/vehicles/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "game/vehicles/CarController.h"

namespace game {

void EngineSound::Start() {
    if (!source) return;
    source->loop = true;
    Update();
    source->Play();
}

void EngineSound::Update() {
    if (!car || !source) return;
    const float throttle = std::clamp(std::fabs(car->AccelInput()), 0.0f, 1.0f);
    // A car let go has its top speed drawn down to a crawl, so the drive model's revs (speed over
    // top speed) read high at a standstill: parked without throttle, the engine idles.
    const float moving = std::clamp(std::fabs(car->CurrentSpeed()) / 2.0f, 0.0f, 1.0f);
    const float revs = std::clamp(car->Revs(), 0.0f, 1.0f) * std::max(moving, throttle);
    source->pitch = idlePitch + (topPitch - idlePitch) * revs;
    source->volume = idleVolume + (throttleVolume - idleVolume) * throttle;
}

}  // namespace game
