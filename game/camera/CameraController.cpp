#include "game/camera/CameraController.h"

#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/ComfortSettings.h"
#include "game/util/EasingEffects.h"

namespace game {

namespace Wait = engine::Wait;

engine::VirtualCamera& CameraController::Rig() const {
    if (!_virtualCamera)
        throw std::runtime_error("CameraController : no virtual camera on '" + gameObject().name() + "'");
    return *_virtualCamera;
}

void CameraController::Awake() {
    _virtualCamera = GetComponent<engine::VirtualCamera>();
    shakeComponent = &Rig().noise;
    // Read from the rig, so a zoom returns to the angle set in the scene and not to this field's
    // initial value.
    defaultFov = Rig().lens.fieldOfView;
}

void CameraController::Start() {
    // Behind the car along the world's forward axis, looking along it pitched 35 degrees down, at
    // the rig's follow offset: where the rig settles, so the first frames show the car as every
    // later one does instead of swooping up from the road.
    engine::Transform* target = Rig().Follow();
    // With nothing to follow, the camera keeps its position and only takes the pitch.
    engine::Vector3 position = target ? target->position() + Rig().followOffset : transform().position();
    Rig().ForceCameraPosition(position, engine::Quat::Euler(35.0f, 0.0f, 0.0f));
}

void CameraController::ZoomInAndOut(float zoomDuration) {
    if (ComfortSettings::reduceMotion()) return;  // the player asked for a steady picture
    StartRoutine(ZoomCamera(zoomInValue, zoomDuration, true));
}

engine::Routine CameraController::ZoomCamera(float valueTo, float duration, bool withZoomOut) {
    engine::VirtualCamera& rig = Rig();
    // Starts from the present angle, so a zoom begun during another does not jump back first.
    float f0 = rig.lens.fieldOfView;
    float t = 0.0f;
    while (t < duration) {
        rig.lens.fieldOfView = EasingEffects::EaseInBack(f0, valueTo, t / duration);
        co_await Wait::NextFrame();
        t += engine::Time::deltaTime();
    }
    // The loop stops short of the end value, so it is set exactly here. A duration of 0 skips the
    // loop, and its division, and lands here directly.
    rig.lens.fieldOfView = valueTo;
    // The way back passes false, which ends the chain after one return.
    if (withZoomOut) StartRoutine(ZoomCamera(defaultFov, 0.3f, false));
}

void CameraController::ShakeWithDelay(float delay) {
    if (ComfortSettings::reduceMotion()) return;
    StartRoutine(ShakeCamera(delay));
}

engine::Routine CameraController::ShakeCamera(float delay) {
    engine::VirtualCamera::NoiseChannel& noise = shakeComponent ? *shakeComponent : Rig().noise;
    co_await Wait::Seconds(delay);
    float t = 0.0f;
    while (t < shakeDuration) {
        // With the defaults the gain is 0.5 after 0.15 s and nears 1 at 0.3 s; the fade below then
        // takes 0.15 s.
        noise.amplitudeGain = engine::Mathf::Lerp(0.0f, shakeStrength, t / shakeDuration);
        co_await Wait::NextFrame();
        t += engine::Time::deltaTime();
    }
    t = 0.0f;
    while (t < shakeDuration * 0.5f) {
        noise.amplitudeGain = engine::Mathf::Lerp(shakeStrength, 0.0f, t / (shakeDuration * 0.5f));
        co_await Wait::NextFrame();
        t += engine::Time::deltaTime();
    }
    // The last fade step stops just above zero, which would leave a faint shake running.
    noise.amplitudeGain = 0.0f;
}

}  // namespace game
