/*
 * Drives a four-wheeled car from steering, pedal and handbrake inputs. Start prepares the rigid
 * body and the first torque and has to run before Move, which carries out one step: clamp the
 * inputs, steer, set torques and brakes, cap the speed, then update revs, gear, downforce, wheel
 * effects and traction control. The steps share m_CurrentTorque, which traction control adjusts at
 * the end of one step and ApplyDrive spends in the next. Wheels 0 and 1 are the front pair, 2 and
 * 3 the rear.
 */
#include "game/vehicles/CarController.h"

#include <cmath>
#include <stdexcept>

#include "engine/log/Format.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/vehicles/WheelEffects.h"

namespace game {

using engine::Vector3;

namespace {
// 1 - (1 - x)^2: revs climb fast at the bottom of a gear.
float CurveFactor(float factor) {
    return 1.0f - (1.0f - factor) * (1.0f - factor);
}
float ULerp(float from, float to, float value) {
    return (1.0f - value) * from + value * to;
}
}  // namespace

engine::WheelCollider& CarController::Wheel(int i) const {
    // The index is not checked, so i has to be 0 to 3. A wheel that was never assigned throws here
    // with its number, rather than failing later on a null pointer.
    engine::WheelCollider* w = m_WheelColliders[size_t(i)];
    if (!w) throw std::runtime_error(engine::Format("CarController : wheel collider {0} is not set on {1}", i, name()));
    return *w;
}

float CarController::CurrentSpeed() const {
    if (!m_Rigidbody) return 0.0f;
    return glm::length(m_Rigidbody->velocity()) * kMphPerMetrePerSecond;
}

void CarController::Start() {
    engine::Rigidbody* body = Wheel(0).attachedRigidbody();
    if (!body) throw std::runtime_error("CarController : wheel 0 has no rigid body on " + name());
    body->SetCenterOfMass(m_CentreOfMassOffset);
    m_MaxHandbrakeTorque = kLockedHandbrakeTorque;
    m_Rigidbody = GetComponent<engine::Rigidbody>();
    // Traction control decides the starting torque: at 0 the car has full torque at once, at 1 it
    // starts from none and AdjustTorque builds it up.
    m_CurrentTorque = m_FullTorqueOverAllWheels - (m_TractionControl * m_FullTorqueOverAllWheels);
}

void CarController::Move(float steering, float accel, float footbrake, float handbrake) {
    if (!m_Rigidbody)
        throw std::runtime_error("CarController : Move before Start or without a rigid body on " + name());
    steering = engine::Mathf::Clamp(steering, -1.0f, 1.0f);
    accelInput_ = accel = engine::Mathf::Clamp(accel, 0.0f, 1.0f);
    // The footbrake arrives as -1 to 0 and is stored as 0 to 1: -0.5 becomes 0.5, and a positive
    // input counts as no braking. One forward/back axis can therefore feed both accel and
    // footbrake.
    brakeInput_ = footbrake = -1.0f * engine::Mathf::Clamp(footbrake, -1.0f, 0.0f);
    handbrake = engine::Mathf::Clamp(handbrake, 0.0f, 1.0f);

    m_SteerAngle = steering * m_MaximumSteerAngle;
    Wheel(0).steerAngle = m_SteerAngle;
    Wheel(1).steerAngle = m_SteerAngle;

    SteerHelper();
    ApplyDrive(accel, footbrake, handbrake);
    CapSpeed();

    // Must come after ApplyDrive, which also writes the rear brake torques and would otherwise
    // overwrite the handbrake.
    if (handbrake > 0.0f) {
        float hbTorque = handbrake * m_MaxHandbrakeTorque;
        Wheel(2).brakeTorque = hbTorque;
        Wheel(3).brakeTorque = hbTorque;
    }

    // Revs are computed before the gear may change, so a shift shows in them from the next step.
    CalculateRevs();
    GearChanging();

    AddDownForce();
    CheckForWheelSpin();
    TractionControl();
}

void CarController::SteerHelper() {
    for (int i = 0; i < 4; ++i) {
        engine::WheelHit hit;
        Wheel(i).GetGroundHit(hit);
        // Returning here also leaves m_OldRotation alone, so the first step back on the ground
        // compares with the heading from before the jump.
        if (hit.normal == Vector3(0.0f)) return;  // a wheel in the air: no help this step
    }
    float heading = transform().eulerAngles().y;
    // Larger differences are skipped, which covers a heading that wraps: from 359 to 1 reads as
    // 358. For a turn from 40 to 42 with m_SteerHelper at 0.5, the velocity is turned by 1 towards
    // the new heading.
    if (std::fabs(m_OldRotation - heading) < 10.0f) {
        float turn = (heading - m_OldRotation) * m_SteerHelper;
        engine::Quaternion velRotation = engine::Quat::AngleAxis(turn, engine::Vec3::up);
        m_Rigidbody->SetVelocity(velRotation * m_Rigidbody->velocity());
    }
    m_OldRotation = heading;
}

void CarController::ApplyDrive(float accel, float footbrake, float handbrake) {
    float thrustTorque;
    switch (m_CarDriveType) {
        case CarDriveType::FourWheelDrive:
            thrustTorque = accel * (m_CurrentTorque / 4.0f) * 2.0f;
            for (int i = 0; i < 4; ++i) Wheel(i).motorTorque = thrustTorque;
            break;
        case CarDriveType::FrontWheelDrive:
            thrustTorque = accel * (m_CurrentTorque / 2.0f);
            Wheel(1).motorTorque = Wheel(0).motorTorque = thrustTorque;
            break;
        case CarDriveType::RearWheelDrive:
            thrustTorque = accel * (m_CurrentTorque / 2.0f);
            Wheel(3).motorTorque = Wheel(2).motorTorque = thrustTorque;
            break;
    }
    // Speed and direction do not change between the wheels, so they are read once.
    bool rollingForwards =
        CurrentSpeed() > 5.0f && engine::Vec3::Angle(transform().forward(), m_Rigidbody->velocity()) < 50.0f;
    for (int i = 0; i < 4; ++i) {
        if (rollingForwards) {
            Wheel(i).brakeTorque = m_BrakeTorque * footbrake;
        } else if (footbrake > 0.0f) {
            Wheel(i).brakeTorque = 0.0f;
            // Below the rolling limit the footbrake means reverse. This replaces the thrust set in
            // the switch, on all four wheels whatever the drive type.
            Wheel(i).motorTorque = -m_ReverseTorque * footbrake;
        } else if (handbrake <= 0.0f || i < 2) {
            // Creeping with no pedal: the brakes follow the (released) footbrake, so a handbrake
            // or footbrake let go below 5 mph does not hold the car for good. The motor keeps
            // its torque.
            Wheel(i).brakeTorque = m_BrakeTorque * footbrake;
        }
    }
}

void CarController::CapSpeed() {
    float speed = glm::length(m_Rigidbody->velocity());
    // m_Topspeed is in the unit chosen by m_SpeedType, so the velocity is converted for the
    // comparison and the cap is converted back before it is applied. The direction of travel is
    // kept.
    float factor = m_SpeedType == SpeedType::MPH ? kMphPerMetrePerSecond : kKphPerMetrePerSecond;
    speed *= factor;
    if (speed > m_Topspeed)
        m_Rigidbody->SetVelocity(engine::Vec3::Normalized(m_Rigidbody->velocity()) * (m_Topspeed / factor));
}

void CarController::GearChanging() {
    float f = std::fabs(CurrentSpeed() / MaxSpeed());
    // Each gear owns an equal slice of the speed range. With five gears, gear 1 covers 0.2 to 0.4,
    // so a fraction of 0.5 shifts up to 2. Both limits are taken before any shift, so one call
    // moves by one gear at most.
    float upgearlimit = (1.0f / float(NoOfGears)) * float(m_GearNum + 1);
    float downgearlimit = (1.0f / float(NoOfGears)) * float(m_GearNum);
    if (m_GearNum > 0 && f < downgearlimit) --m_GearNum;
    if (f > upgearlimit && m_GearNum < NoOfGears - 1) ++m_GearNum;
}

void CarController::CalculateGearFactor() {
    float f = 1.0f / float(NoOfGears);
    // Where the speed sits inside the current gear's band, smoothed towards it.
    float targetGearFactor = engine::Mathf::InverseLerp(f * float(m_GearNum), f * float(m_GearNum + 1),
                                                        std::fabs(CurrentSpeed() / MaxSpeed()));
    // Closes part of the gap per step, a tenth at 0.02 s, so the revs glide after a shift instead
    // of jumping.
    m_GearFactor = engine::Mathf::Lerp(m_GearFactor, targetGearFactor, engine::Time::deltaTime() * 5.0f);
}

void CarController::CalculateRevs() {
    CalculateGearFactor();
    float gearNumFactor = float(m_GearNum) / float(NoOfGears);
    // Higher gears use a higher and narrower rev band. For gear 2 of 5 the fraction is 0.4 and
    // CurveFactor gives 0.64, so the band starts at 0.64 of the boundary; gear 0 runs from 0 up to
    // the boundary.
    float revsRangeMin = ULerp(0.0f, m_RevRangeBoundary, CurveFactor(gearNumFactor));
    float revsRangeMax = ULerp(m_RevRangeBoundary, 1.0f, gearNumFactor);
    revs_ = ULerp(revsRangeMin, revsRangeMax, m_GearFactor);
}

void CarController::AddDownForce() {
    engine::Rigidbody* body = Wheel(0).attachedRigidbody();
    if (!body) return;
    // Pushes along the car's own down axis and grows with speed, so a standing car gets none.
    body->AddForce(-transform().up() * m_Downforce * glm::length(body->velocity()));
}

void CarController::CheckForWheelSpin() {
    for (int i = 0; i < 4; ++i) {
        engine::WheelHit hit;
        Wheel(i).GetGroundHit(hit);
        WheelEffects* effects = m_WheelEffects[size_t(i)];
        if (!effects)
            throw std::runtime_error(engine::Format("CarController : wheel effects {0} not set on {1}", i, name()));
        if (std::fabs(hit.forwardSlip) >= m_SlipLimit || std::fabs(hit.sidewaysSlip) >= m_SlipLimit) {
            effects->EmitTyreSmoke();
            // Every slipping wheel smokes, but the skid sound is started only when no wheel is
            // already playing it.
            bool anyPlaying = false;
            for (WheelEffects* e : m_WheelEffects) anyPlaying = anyPlaying || (e && e->PlayingAudio());
            if (!anyPlaying) effects->PlayAudio();
            continue;
        }
        if (effects->PlayingAudio()) effects->StopAudio();
        effects->EndSkidTrail();
    }
}

void CarController::TractionControl() {
    engine::WheelHit hit;
    switch (m_CarDriveType) {
        case CarDriveType::FourWheelDrive:
            // Each wheel adjusts the shared torque in turn, so four slipping wheels take off up to
            // four times the amount of one.
            for (int i = 0; i < 4; ++i) {
                Wheel(i).GetGroundHit(hit);
                AdjustTorque(hit.forwardSlip);
            }
            break;
        case CarDriveType::RearWheelDrive:
            Wheel(2).GetGroundHit(hit);
            AdjustTorque(hit.forwardSlip);
            Wheel(3).GetGroundHit(hit);
            AdjustTorque(hit.forwardSlip);
            break;
        case CarDriveType::FrontWheelDrive:
            Wheel(0).GetGroundHit(hit);
            AdjustTorque(hit.forwardSlip);
            Wheel(1).GetGroundHit(hit);
            AdjustTorque(hit.forwardSlip);
            break;
    }
}

void CarController::AdjustTorque(float forwardSlip) {
    // The slip keeps its sign, so a negative one counts as grip. Once the torque is below zero it
    // is raised even while slipping: with traction control at 1, a torque of 3 drops to -7 and the
    // next call brings it back to 3.
    if (forwardSlip >= m_SlipLimit && m_CurrentTorque >= 0.0f) {
        m_CurrentTorque -= 10.0f * m_TractionControl;
    } else {
        m_CurrentTorque += 10.0f * m_TractionControl;
        if (m_CurrentTorque > m_FullTorqueOverAllWheels) m_CurrentTorque = m_FullTorqueOverAllWheels;
    }
}

void CarController::StopMoving() {
    // Switches off the wheel objects and leaves the body's velocity as it is. TurnOnWheels
    // reverses it.
    for (int i = 0; i < 4; ++i) Wheel(i).gameObject().SetActive(false);
}

void CarController::TurnOnWheels() {
    for (int i = 0; i < 4; ++i) Wheel(i).gameObject().SetActive(true);
}

}  // namespace game
