#pragma once
// The drive model of the player car and the racers: four driver inputs (steering, throttle,
// footbrake, handbrake) become steer angles and torques on four wheel colliders under one rigid
// body. Its owner calls Move once every physics step. Wheels 0 and 1 are the front (steered)
// wheels, 2 and 3 the rear (handbrake) wheels.
#include <array>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "game/vehicles/DriveSettings.h"

namespace engine {
class WheelCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class WheelEffects;

class CarController : public engine::Component, public DriveSettings {
public:
    static constexpr float kMphPerMetrePerSecond = 2.2369363f;
    static constexpr float kKphPerMetrePerSecond = 3.6f;
    static constexpr float kLockedHandbrakeTorque = 3.40282347e38f;
    static constexpr int NoOfGears = 5;

    // The tunables are the DriveSettings fields (set from the car template); beside them the
    // car's wheels and its run-time state.
    std::array<engine::WheelCollider*, 4> m_WheelColliders{};
    std::array<WheelEffects*, 4> m_WheelEffects{};
    float m_MaxHandbrakeTorque = 1e8f;  // N m; replaced by the largest float at start (locks the wheels)
    float m_SteerAngle = 0.0f;          // degrees, this step's front wheel angle
    int m_GearNum = 0;
    float m_GearFactor = 0.0f;     // 0..1, where the speed sits inside the current gear
    float m_OldRotation = 0.0f;    // degrees, the heading of the last step
    float m_CurrentTorque = 0.0f;  // N m, the drive torque after traction control
    engine::Rigidbody* m_Rigidbody = nullptr;

    // Speed of the body in miles per hour, whatever m_SpeedType says.
    float CurrentSpeed() const;
    float MaxSpeed() const { return m_Topspeed; }
    float CurrentSteerAngle() const { return m_SteerAngle; }
    float AccelInput() const { return accelInput_; }
    float BrakeInput() const { return brakeInput_; }
    float Revs() const { return revs_; }

    void Start() override;
    // One step of the drive model: steering -1..1, accel 0..1, footbrake -1..0, handbrake 0..1
    // (clamped). Callers may pass the same signed value as accel and footbrake.
    void Move(float steering, float accel, float footbrake, float handbrake);
    // A wrecked car loses its wheels (their objects go inactive) and tumbles as a bare body.
    void StopMoving();
    void TurnOnWheels();

private:
    engine::WheelCollider& Wheel(int i) const;
    void SteerHelper();
    void ApplyDrive(float accel, float footbrake, float handbrake);
    void CapSpeed();
    void GearChanging();
    void CalculateGearFactor();
    void CalculateRevs();
    void AddDownForce();
    void CheckForWheelSpin();
    void TractionControl();
    void AdjustTorque(float forwardSlip);

    float accelInput_ = 0.0f;
    float brakeInput_ = 0.0f;
    float revs_ = 0.0f;
};

}  // namespace game
