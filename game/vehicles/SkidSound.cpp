/*
 * Polls the car's wheels each frame and moves the source's volume towards maxVolume or silence at
 * a fixed rate: at 5 per second, 0.55 is reached in 0.11 s.
 */
#include "game/vehicles/SkidSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/WheelEffects.h"

namespace game {

bool SkidSound::Skidding() const {
    if (!car) return false;
    for (WheelEffects* wheel : car->m_WheelEffects)
        if (wheel && wheel->PlayingAudio()) return true;
    return false;
}

void SkidSound::Update() {
    if (!source) return;
    const float target = Skidding() ? maxVolume : 0.0f;
    source->volume = engine::Mathf::MoveTowards(source->volume, target, fadePerSecond * engine::Time::deltaTime());
    source->loop = true;
    if (source->volume > 0.0f && !source->isPlaying()) source->Play();
    // Stopping waits for zero volume, so the fade-out is heard to its end.
    if (source->volume <= 0.0f && source->isPlaying()) source->Stop();
}

}  // namespace game
