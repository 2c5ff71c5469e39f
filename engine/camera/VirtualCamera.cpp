/*
 * Moves a rig towards its target and copies its pose, lens and shake onto the output camera.
 * LateUpdate follows first, then advances the noise, then applies both; ForceCameraPosition goes
 * straight to applying, with the last noise offsets still in place. The shake is added to the
 * camera's pose only, so it does not feed back into the damped follow.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Three incommensurate sines per axis: smooth, never repeating in a way the eye catches.
float Wobble(double t, float seed) {
    return float(0.5 * std::sin(t * 1.00 + seed) + 0.3 * std::sin(t * 2.31 + seed * 1.7) +
                 0.2 * std::sin(t * 4.13 + seed * 2.9));
}
}  // namespace

Camera* VirtualCamera::OutputCamera() const {
    if (Camera* c = output_.Get()) return c;
    return Camera::main();
}

void VirtualCamera::ForceCameraPosition(const Vector3& position, const Quaternion& rotation) {
    transform().SetPositionAndRotation(position, rotation);
    ApplyToCamera();
}

void VirtualCamera::LateUpdate() {
    float dt = Time::deltaTime();
    if (Transform* target = follow_.Get()) {
        Vector3 desired = target->position() + followOffset;
        Vector3 current = transform().position();
        // Exponential smoothing, so the result depends on elapsed time and not on the number of
        // frames: damping 0.25 over 0.25 s gives k = 1 - e^-3, about 0.95 of the gap.
        float k = damping <= 0.0f ? 1.0f : 1.0f - std::exp(-dt * 3.0f / damping);
        transform().SetPosition(current + (desired - current) * k);
        if (lookAtFollow) transform().LookAt(target->position());
    }
    // The phase is summed step by step, so changing the frequency alters the speed without a jump
    // in the shake. It runs on even at zero gain.
    noiseTime_ += double(dt) * double(noise.frequency * noise.frequencyGain) * 2.0 * 3.14159265358979;
    float gain = noise.amplitudeGain;
    if (gain != 0.0f) {
        noisePosition_ = Vector3(Wobble(noiseTime_, 0.3f), Wobble(noiseTime_, 1.9f), Wobble(noiseTime_, 3.7f)) *
                         (noise.positionAmplitude * gain);
        noiseEuler_ = Vector3(Wobble(noiseTime_, 5.1f), Wobble(noiseTime_, 6.7f), Wobble(noiseTime_, 8.3f)) *
                      (noise.rotationAmplitude * gain);
    } else {
        noisePosition_ = Vector3(0.0f);
        noiseEuler_ = Vector3(0.0f);
    }
    ApplyToCamera();
}

void VirtualCamera::ApplyToCamera() {
    Camera* camera = OutputCamera();
    // A rig on the camera's own object would write the shake into the pose it starts from next
    // frame, and the offsets would pile up.
    if (!camera || &camera->gameObject() == &gameObject()) return;
    // Multiplied on the right, so the noise turns about the rig's own axes.
    Quaternion rotation = transform().rotation() * Quat::Euler(noiseEuler_);
    camera->transform().SetPositionAndRotation(transform().position() + noisePosition_, rotation);
    camera->fieldOfView = lens.fieldOfView;
    camera->nearClipPlane = lens.nearClipPlane;
    camera->farClipPlane = lens.farClipPlane;
}

}  // namespace engine
