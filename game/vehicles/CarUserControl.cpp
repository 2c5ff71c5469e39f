/*
 * Turns the joystick, or the position of a locked racer, into one CarController::Move call per
 * physics step, rewriting the car's top speed on the way. Chase events switch between the two
 * sources: StartChase stores the racer and widens the steering, OnEndRace undoes that. A hit press
 * runs MoveToRacer as a routine beside those steps; it moves only a visual model, never the driven
 * body. The routine and the chase handlers share racerTarget and chaseSerial_, which tell a dash
 * whether its chase is still the current one.
 */
#include "game/vehicles/CarUserControl.h"

#include <cmath>
#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Joystick.h"
#include "game/camera/CameraController.h"
#include "game/core/GameData.h"
#include "game/racers/RacerAI.h"
#include "game/services/HapticManager.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/FollowerCar.h"
#include "game/vehicles/RacerChaser.h"
#include "game/vehicles/TeamHandler.h"

namespace game {

using engine::Vector3;

// The base values are taken here because later code overwrites the controller's own fields:
// FixedUpdate changes m_Topspeed and StartChase changes m_MaximumSteerAngle. The template must
// therefore be applied before this runs.
void CarUserControl::Awake() {
    m_Car = GetComponent<CarController>();
    if (!m_Car) throw std::runtime_error("CarUserControl : no CarController on " + gameObject().name());
    currentState = PlayerState::Move;
    baseSpeedLimit = m_Car->m_Topspeed;
    baseMaxSteerAngle = m_Car->m_MaximumSteerAngle;
    _teamHandler = GetComponent<TeamHandler>();
    if (windParticles) windParticles->SetActive(false);
}

void CarUserControl::Start() {
    // The speed lines may have been handed over after this car woke up.
    if (windParticles && currentState == PlayerState::Move) windParticles->SetActive(false);
    if (!_teamHandler) _teamHandler = GetComponent<TeamHandler>();
    Subscribe();
    UpdateSpeedLimit();
}

void CarUserControl::Subscribe() {
    if (GameData* data = GameData::Instance()) data->OnSpeedUpgrade.Add(this, &CarUserControl::UpdateSpeedLimit);
    if (chaser) chaser->OnFocused.Add(this, &CarUserControl::StartChase);
    RacerChaser::OnChaseEnded.Add(this, &CarUserControl::OnEndRace);
    subscribed_ = true;
}

// OnChaseEnded belongs to the class, not to one chaser, so it can outlive this car and the handler
// has to come off here. The flag covers a car destroyed before Start subscribed anything.
void CarUserControl::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (GameData* data = GameData::Instance()) data->OnSpeedUpgrade.Remove(this, &CarUserControl::UpdateSpeedLimit);
    if (chaser) chaser->OnFocused.Remove(this, &CarUserControl::StartChase);
    RacerChaser::OnChaseEnded.Remove(this, &CarUserControl::OnEndRace);
}

// Without GameData the limit keeps its last value, 0 at first.
void CarUserControl::UpdateSpeedLimit() {
    if (GameData* data = GameData::Instance()) currentSpeedLimit = baseSpeedLimit + data->CurrentSpeedOffset();
}

void CarUserControl::FixedUpdate() {
    if (!m_Car) return;
    const float dt = engine::Time::fixedDeltaTime();
    float steering = 0.0f;
    float t = 0.0f;
    float handbrake = 0.0f;

    RacerAI* racer = racerTarget.Get();
    // The chase branch dereferences racer, so a chase whose target is gone must fall back to Move
    // before the branch is chosen.
    if (currentState == PlayerState::Chase && !racer) currentState = PlayerState::Move;

    if (currentState == PlayerState::Move) {
        const engine::Vector2 direction = joystick ? joystick->Direction() : engine::Vector2(0.0f);
        const float vertical = joystick ? joystick->Vertical() : 0.0f;
        const float horizontal = joystick ? joystick->Horizontal() : 0.0f;
        const float m = glm::length(direction);
        // Only a stick pulled below -0.4 reverses, so a sideways push still drives forward.
        const float s = vertical + 0.4f >= 0.0f ? 1.0f : -1.0f;
        // Eases towards the stick's share of the limit: with a limit of 60 and m at 0.5 the goal
        // is 30, and a 0.02 s step closes 4% of the gap. The floor keeps the goal at 1 when the
        // stick is released.
        m_Car->m_Topspeed = engine::Mathf::Lerp(m_Car->m_Topspeed, std::max(currentSpeedLimit * m, 1.0f), dt * 2.0f);
        // Doubled so that half a push already gives full throttle; Move clamps the rest.
        t = m * s * 2.0f;
        // Small deflections are halved for gentle corrections: 0.2 steers 0.1, while 0.4 stays
        // 0.4.
        steering = std::fabs(horizontal) < 0.3f ? horizontal * 0.5f : horizontal;
        // The handbrake: space or the gamepad's south button. During a chase the same keys press
        // the hit control instead, so they never brake the car the player is chasing with.
        if (engine::Input::GetKey(engine::Key::Space) || engine::Input::GetGamepadButton(engine::GamepadButton::South))
            handbrake = 1.0f;
    } else {
        const Vector3 p = racer->transform().position();
        // TurnTowardTarget divides by -45, so the minus restores the angle's sign: 22.5 degrees
        // returns -0.5 and steers 0.5.
        steering = -TurnTowardTarget(p);
        const float d = engine::Vec3::Distance(transform().position(), p);
        t = d < 10.0f ? 0.0f : 1.0f;
        // Beyond 11 m the distance is added to the racer's speed to catch up: 30 m behind a racer
        // at 50 allows 80. Closer in, the limit equals the racer's, and under 10 m the throttle is
        // released too.
        m_Car->m_Topspeed = racer->TopSpeed() + (d > 11.0f ? d : 0.0f);
        if (d > 80.0f) {
            // This car's OnEndRace listens to this event too, so an escaped racer restores the
            // steering angle and joystick by the same path as any other ending.
            RacerChaser::OnChaseEnded.Raise();
            currentState = PlayerState::Move;
        }
    }

    lastSteering_ = steering;
    lastThrottle_ = t;
    // Move clamps accel to 0..1 and footbrake to -1..0, so the sign of t picks which one acts: 2
    // becomes full throttle with no brake, -1 full brake with no throttle.
    m_Car->Move(steering, t, t, handbrake);
}

float CarUserControl::TurnTowardTarget(const Vector3& target) const {
    const Vector3 to = target - transform().position();
    // Within 0.1 mm of the target there is no direction to normalise, so steer straight.
    if (engine::Vec3::SqrMagnitude(to) < 1e-8f) return 0.0f;
    const float a = engine::Vec3::SignedAngle(transform().forward(), engine::Vec3::Normalized(to), engine::Vec3::up);
    return engine::Mathf::Clamp(a / -45.0f, -1.0f, 1.0f);
}

void CarUserControl::Rotate() {
    transform().SetPosition(transform().position() + engine::Vec3::up * 2.0f);
    engine::Tweens::Rotate(transform(), Vector3(0.0f), 0.1f);
}

// --- the chase ---

void CarUserControl::StartChase(RacerAI* racer) {
    if (!racer) return;
    if (windParticles) windParticles->SetActive(true);
    racerTarget = racer;
    m_Car->m_Topspeed = racer->TopSpeed() + 3.0f;
    // Doubles the current value, so it relies on OnEndRace having put the base angle back since
    // the last chase.
    m_Car->m_MaximumSteerAngle = m_Car->m_MaximumSteerAngle * 2.0f;
    racer->SetInChase(true);
    hitCounter = 0;
    currentState = PlayerState::Chase;
    ++chaseSerial_;
    if (joystick) joystick->gameObject().SetActive(false);
}

// The top speed is not reset here; the Move branch eases it from the chase value to the stick's.
void CarUserControl::OnEndRace() {
    racerTarget = nullptr;
    currentState = PlayerState::Move;
    m_Car->m_MaximumSteerAngle = baseMaxSteerAngle;
    if (joystick) joystick->gameObject().SetActive(true);
    if (windParticles) windParticles->SetActive(false);
    ++chaseSerial_;
}

void CarUserControl::HitRacer() {
    if (isHitting || !racerTarget) return;
    HapticManager::HapticMedium();
    StartRoutine(MoveToRacer(0.4f));
}

// Runs in three phases: a 0.2 s pull back, a lunge lasting duration seconds, then the impact and
// the return to rest.
engine::Routine CarUserControl::MoveToRacer(float duration) {
    isHitting = true;
    // The dash belongs to the chase it started in: if that chase is over by the impact (the
    // racer got away), the striker goes back without a hit.
    engine::Ref<RacerAI> racer = racerTarget;
    // Comparing racers alone is not enough, since the same racer could be locked again in a new
    // chase during the dash.
    const int chase = chaseSerial_;
    if (_cameraController) {
        _cameraController->ShakeWithDelay(0.4f);
        _cameraController->ZoomInAndOut(0.4f);
    }

    const int teamSize = _teamHandler ? _teamHandler->currentTeamSize : 0;
    engine::Transform* striker = model;
    if (teamSize > 0) {
        if (hitCounter >= 1 && model) {
            // The car steps aside while a follower strikes past it.
            const float side = hitCounter == 1 ? 2.0f : -2.0f;
            // With a duration of 0.4 the sidestep waits 0.4 s, which is halfway through the
            // follower's lunge.
            engine::Tweens::PunchPosition(*model, Vector3(side, 0.0f, 0.0f), duration + 0.2f, 0, 1.0f)
                .SetDelay(duration * 0.5f + 0.2f);
        }
        if (hitCounter >= 1) {
            FollowerCar* follower = _teamHandler->currentFollowers.at(size_t(hitCounter - 1));
            // The follower's own FixedUpdate keeps moving its root towards the slot, so the dash
            // moves the child model instead.
            striker = follower->transform().GetChild(0);
        }
        // With two followers the strikers go car, first, second, then the car again.
        hitCounter = hitCounter >= teamSize ? 0 : hitCounter + 1;
    }
    if (!striker) throw std::runtime_error("CarUserControl : the dash has no model to move");
    // Held as a Ref because the striker may be destroyed during the waits below.
    engine::Ref<engine::Transform> strikerRef = striker;

    engine::Tweens::LocalMoveZ(*striker, -3.0f, 0.2f).SetEase(engine::Ease::InBack);
    co_await engine::Wait::Seconds(0.2f);

    if (strikerRef && racer) {
        const Vector3 startPos = striker->position();
        const engine::Quaternion startRot = striker->rotation();
        float t = 0.0f;
        while (t < duration && strikerRef && racer) {
            const float k = engine::Mathf::Clamp01(hitCurve.Evaluate(t / duration));
            const engine::Transform& target = racer->transform();
            // The goal, 2 m behind the racer, is read again each step so the lunge follows a
            // moving target.
            striker->SetPosition(engine::Vec3::Lerp(startPos, target.position() - target.forward() * 2.0f, k));
            Vector3 look = target.position() - transform().position();
            if (engine::Vec3::SqrMagnitude(look) < 1e-8f) look = transform().forward();
            const engine::Quaternion aim = engine::Quat::LookRotation(engine::Vec3::Normalized(look), transform().up());
            striker->SetRotation(engine::Quat::Lerp(startRot, aim, k));
            co_await engine::Wait::FixedStep();
            t += engine::Time::fixedDeltaTime();
        }
    }

    HapticManager::HapticHeavy();
    if (racer && chase == chaseSerial_ && racerTarget.Get() == racer.Get()) racer->OnHit();
    // Zero is the model's rest pose under its parent. The flag clears as the return begins, so a
    // new press need not wait for it.
    if (strikerRef) {
        engine::Tweens::LocalMove(*striker, Vector3(0.0f), 0.3f);
        engine::Tweens::LocalRotate(*striker, Vector3(0.0f), 0.3f);
    }
    isHitting = false;
}

}  // namespace game
