#pragma once
// A camera rig that drives the main Camera every LateUpdate: it follows a target at a fixed
// world-space offset with damping, keeps its own rotation (or looks at a target), hands its
// lens to the camera, and adds a noise channel whose amplitude gain shakes the view.
#include "engine/camera/Camera.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Transform;

class VirtualCamera : public Component {
public:
    struct Lens {
        float fieldOfView = 60.0f;  // vertical, degrees
        float nearClipPlane = 0.3f;
        float farClipPlane = 1000.0f;
    };

    // Perlin-like shake: smooth pseudo-random motion whose size is the profile's amplitudes
    // times amplitudeGain and whose speed is the profile's frequency times frequencyGain.
    struct NoiseChannel {
        float amplitudeGain = 0.0f;
        float frequencyGain = 1.0f;
        float positionAmplitude = 0.35f;  // m at gain 1
        float rotationAmplitude = 1.5f;   // degrees at gain 1
        float frequency = 9.0f;           // Hz at gain 1
    };

    Lens lens;
    NoiseChannel noise;
    Vector3 followOffset{0.0f, 9.0f, -13.0f};  // m, from the target, in world axes
    float damping = 0.25f;                     // s to close most of the gap; 0 snaps
    bool lookAtFollow = false;                 // aim at the target instead of keeping the rotation

    Transform* Follow() const { return follow_.Get(); }
    void SetFollow(Transform* target) { follow_ = target; }
    // The camera it drives; none means Camera::main().
    void SetOutputCamera(Camera* camera) { output_ = camera; }
    Camera* OutputCamera() const;

    // Puts the rig at once at this pose; following goes on from there.
    void ForceCameraPosition(const Vector3& position, const Quaternion& rotation);

    // The shake added this frame (for tests and effects).
    Vector3 noisePositionOffset() const { return noisePosition_; }

    void LateUpdate() override;

private:
    void ApplyToCamera();
    Ref<Transform> follow_;
    Ref<Camera> output_;
    double noiseTime_ = 0.0;
    Vector3 noisePosition_{0.0f};
    Vector3 noiseEuler_{0.0f};
};

}  // namespace engine
