#pragma once
// The chase camera's punch: sets the rig behind the car when the level starts, and for every hit
// of a chase zooms the lens in and back out and shakes the view through the noise channel.
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "game/vehicles/ImpactCamera.h"

namespace game {

class CameraController : public engine::Component, public ImpactCamera {
public:
    float shakeStrength = 1.0f;  // noise amplitude gain at the peak of a shake
    float shakeDuration = 0.3f;  // s of swell; the fade takes half of it
    float zoomInValue = 50.0f;   // degrees at the end of a hit's zoom-in
    float defaultFov = 60.0f;    // degrees, the lens when created
    engine::VirtualCamera* _virtualCamera = nullptr;
    engine::VirtualCamera::NoiseChannel* shakeComponent = nullptr;

    void Awake() override;
    void Start() override;

    void ZoomInAndOut(float zoomDuration) override;
    engine::Routine ZoomCamera(float valueTo, float duration, bool withZoomOut);
    void ShakeWithDelay(float delay) override;
    engine::Routine ShakeCamera(float delay);

private:
    // The rig on this object; a camera object without one is a scene fault (throws).
    engine::VirtualCamera& Rig() const;
};

}  // namespace game
