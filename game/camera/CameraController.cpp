#include "game/camera/CameraController.h"

#include "engine/math/Mathf.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/util/EasingEffects.h"

namespace game {

namespace Wait = engine::Wait;

void CameraController::Awake() {
    _virtualCamera = GetComponent<engine::VirtualCamera>();
    shakeComponent = &_virtualCamera->noise;
    defaultFov = _virtualCamera->lens.fieldOfView;
}

void CameraController::Start() {
    // 7 m behind the car along the world's forward axis, looking along it pitched 35 degrees down.
    engine::Transform* target = _virtualCamera->Follow();
    engine::Vector3 position = target ? target->position() - engine::Vec3::forward * 7.0f : transform().position();
    _virtualCamera->ForceCameraPosition(position, engine::Quat::Euler(35.0f, 0.0f, 0.0f));
}

void CameraController::ZoomInAndOut(float zoomDuration) {
    StartRoutine(ZoomCamera(zoomInValue, zoomDuration, true));
}

engine::Routine CameraController::ZoomCamera(float valueTo, float duration, bool withZoomOut) {
    float f0 = _virtualCamera->lens.fieldOfView;
    float t = 0.0f;
    while (t < duration) {
        _virtualCamera->lens.fieldOfView = EasingEffects::EaseInBack(f0, valueTo, t / duration);
        co_await Wait::NextFrame();
        t += engine::Time::deltaTime();
    }
    _virtualCamera->lens.fieldOfView = valueTo;
    if (withZoomOut) StartRoutine(ZoomCamera(defaultFov, 0.3f, false));
}

void CameraController::ShakeWithDelay(float delay) {
    StartRoutine(ShakeCamera(delay));
}

engine::Routine CameraController::ShakeCamera(float delay) {
    co_await Wait::Seconds(delay);
    float t = 0.0f;
    while (t < shakeDuration) {
        shakeComponent->amplitudeGain = engine::Mathf::Lerp(0.0f, shakeStrength, t / shakeDuration);
        co_await Wait::NextFrame();
        t += engine::Time::deltaTime();
    }
    t = 0.0f;
    while (t < shakeDuration * 0.5f) {
        shakeComponent->amplitudeGain = engine::Mathf::Lerp(shakeStrength, 0.0f, t / (shakeDuration * 0.5f));
        co_await Wait::NextFrame();
        t += engine::Time::deltaTime();
    }
    shakeComponent->amplitudeGain = 0.0f;
}

}  // namespace game
