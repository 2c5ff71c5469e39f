#pragma once
// Tyre squeal while any wheel of the car skids (its WheelEffects carries the skid sound flag),
// fading in and out instead of cutting.
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

class CarController;

class SkidSound : public engine::Component {
public:
    CarController* car = nullptr;
    engine::AudioSource* source = nullptr;  // with the skid loop as its clip
    float maxVolume = 0.55f;
    float fadePerSecond = 5.0f;  // volume change per second

    bool Skidding() const;
    void Update() override;
};

}  // namespace game
