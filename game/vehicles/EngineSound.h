#pragma once
// The hum of a car's engine: a looping source whose pitch follows the drive model's revs
// (rising through each gear, dropping at the change) and whose volume follows the throttle.
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

class CarController;

class EngineSound : public engine::Component {
public:
    CarController* car = nullptr;
    engine::AudioSource* source = nullptr;  // looping, with the hum as its clip
    float idlePitch = 0.8f;                 // at no revs
    float topPitch = 2.2f;                  // at full revs
    float idleVolume = 0.25f;               // off the throttle
    float throttleVolume = 0.55f;           // at full throttle

    void Start() override;
    void Update() override;
};

}  // namespace game
