#include "game/vehicles/CarUserControl.h"

#include <cmath>
#include <stdexcept>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Joystick.h"
#include "game/audio/SFXPool.h"
#include "game/audio/SFXType.h"
#include "game/core/ComfortSettings.h"
#include "game/core/GameData.h"
#include "game/roads/CityFootprint.h"
#include "game/services/HapticManager.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/ChaseTarget.h"
#include "game/vehicles/FollowerCar.h"
#include "game/vehicles/ImpactCamera.h"
#include "game/vehicles/PointSteering.h"
#include "game/vehicles/RacerChaser.h"
#include "game/vehicles/StuckRescue.h"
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
    rescue_ = GetComponent<StuckRescue>();
    body_ = GetComponent<engine::Rigidbody>();
    Subscribe();
    UpdateSpeedLimit();
}

void CarUserControl::Subscribe() {
    if (GameData* data = GameData::Instance())
        subscriptions_[0] = data->OnSpeedUpgrade.Connect(this, &CarUserControl::UpdateSpeedLimit);
    if (chaser) subscriptions_[1] = chaser->OnFocused.Connect(this, &CarUserControl::StartChase);
    subscriptions_[2] = RacerChaser::OnChaseEnded.Connect(this, &CarUserControl::OnEndRace);
}

void CarUserControl::OnDestroy() {
    for (engine::Connection& subscription : subscriptions_) subscription.Disconnect();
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

    ChaseTarget* racer = racerTarget.Get();
    if (currentState == PlayerState::Chase && !racer) currentState = PlayerState::Move;

    const bool driving = currentState == PlayerState::Move;  // the player's stick has the car this step
    const engine::Vector2 direction = joystick ? joystick->Direction() : engine::Vector2(0.0f);
    engine::Camera* camera = engine::Camera::main();
    if (driving && camera &&
        ComfortSettings::steering() == ComfortSettings::Steering::PointToSteer) {
        // The stick points the way to go on the screen; the game turns the car to it.
        const engine::Transform& view = camera->transform();
        const Vector3 way = PointSteering::WayFor(direction, view.forward(), view.right());
        const Vector3 aim = roadAssist_.Aim(transform().position(), transform().forward(), way);
        const PointSteering::Drive drive =
            PointSteering::Toward(aim, glm::length(direction), transform().forward(), pointTurnSide_);
        const float limit = std::max(currentSpeedLimit * drive.speedShare, 1.0f);
        m_Car->m_Topspeed = engine::Mathf::Lerp(m_Car->m_Topspeed, limit, dt * 2.0f);
        t = drive.speedShare > 0.0f ? 2.0f * std::min(1.0f, glm::length(direction)) : 0.0f;
        steering = drive.steering;
    } else if (driving) {
        const float vertical = joystick ? joystick->Vertical() : 0.0f;
        const float horizontal = joystick ? joystick->Horizontal() : 0.0f;
        const float m = glm::length(direction);
        const float s = vertical + 0.4f >= 0.0f ? 1.0f : -1.0f;
        // Backing up is slow: a car that reversed at full speed rolled on backwards for over a
        // second once the stick went up again, swinging the wrong way (up and left turned it right).
        float limit = std::max(currentSpeedLimit * m, 1.0f);
        if (s < 0.0f) limit = std::min(limit, kReverseTopSpeed);
        m_Car->m_Topspeed = engine::Mathf::Lerp(m_Car->m_Topspeed, limit, dt * 2.0f);
        if (s < 0.0f && m_Car->m_Topspeed > kReverseTopSpeed && body_ &&
            glm::dot(body_->velocity(), transform().forward()) < 0.0f)
            m_Car->m_Topspeed = kReverseTopSpeed;  // already rolling backwards: no faster than this
        t = m * s * 2.0f;
        steering = std::fabs(horizontal) < 0.3f ? horizontal * 0.5f : horizontal;
    } else {
        const Vector3 p = racer->transform().position();
        steering = -TurnTowardTarget(p);
        const float d = engine::Vec3::Distance(transform().position(), p);
        t = d < 10.0f ? 0.0f : 1.0f;
        // It closes a gap at up to a mph per metre. A racer breaking away it cannot keep up with:
        // it falls back to a share of the racer's own speed, so the gap grows until a hit lands,
        // and a racer that gets clear of it is gone sooner than one that merely drew ahead.
        // A racer out of patience that is stuck (against a wall, off the road) is getting nowhere:
        // the chase goes on as before until it moves again.
        const float racerMph = glm::length(racer->Velocity()) * kMphPerMetrePerSecond;
        const bool away = racer->BreakingAway() && racerMph > kBreakawayMovingMph;
        if (away) {
            m_Car->m_Topspeed = std::max(kBreakawayPursuitFloor, racerMph * kBreakawayPursuit);
        } else {
            m_Car->m_Topspeed = racer->ChasePace() + (d > 11.0f ? d : 0.0f);
        }
        if (d > (away ? kBreakawayEscapeDistance : kEscapeDistance)) {
            engine::Debug::Log(engine::Format("CarUserControl : {0} got away {1} m off at {2} s{3}",
                                              racer->gameObject().name(), int(d), int(engine::Time::timeAsDouble()),
                                              away ? ", breaking away" : ""));
            RacerChaser::OnChaseEnded.Raise();
            currentState = PlayerState::Move;
        }
    }

    // The handbrake, however the stick steers: space or the gamepad's south button. During a
    // chase the same keys press the hit control instead, so they never brake the car the player
    // is chasing with.
    if (driving &&
        (engine::Input::GetKey(engine::Key::Space) || engine::Input::GetGamepadButton(engine::GamepadButton::South)))
        handbrake = 1.0f;

    // Pinned: the game has the wheel for a moment and backs the car out; while it puts the car
    // back on a lane the car holds still.
    if (rescue_ && rescue_->Resetting()) {
        steering = 0.0f;
        t = 0.0f;
    } else if (rescue_ && rescue_->BackingOut()) {
        steering = rescue_->BackOutSteering();
        t = -1.0f;
        m_Car->m_Topspeed = std::max(m_Car->m_Topspeed, kBackOutTopSpeed);
    }

    lastSteering_ = steering;
    lastThrottle_ = t;
    m_Car->Move(steering, t, t, handbrake);
}

bool CarUserControl::TryingToMove() const {
    if (isHitting) return false;
    if (currentState == PlayerState::Chase) return lastThrottle_ > 0.0f;
    return joystick && glm::length(joystick->Direction()) > 0.2f;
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

void CarUserControl::StartChase(ChaseTarget* racer) {
    if (!racer) return;
    if (windParticles) windParticles->SetActive(!ComfortSettings::reduceMotion());  // speed lines
    racerTarget = racer;
    m_Car->m_Topspeed = racer->TopSpeed() + 3.0f;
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
    // A racer breaking away is out of reach once it has pulled clear: the press is spent.
    if (racerTarget->BreakingAway() &&
        engine::Vec3::Distance(transform().position(), racerTarget->transform().position()) > kStrikeReach) {
        HapticManager::HapticLight();
        SFXPool::PlaySFX(SFXType::WeakHit);
        return;
    }
    HapticManager::HapticMedium();
    StartRoutine(MoveToRacer(0.4f));
}

namespace {
// The striker's car as it stands: the root that carries its model, wheels and colliders.
struct Striker {
    engine::Ref<engine::Transform> car;
    engine::Rigidbody* body = nullptr;  // the player's car; followers glide without physics
    FollowerCar* follower = nullptr;    // a follower leaves its slot while it strikes
};

// A heading about the world's up axis only: a dash never tips a car.
engine::Quaternion Level(const Vector3& direction, const engine::Quaternion& fallback) {
    Vector3 flat(direction.x, 0.0f, direction.z);
    if (engine::Vec3::SqrMagnitude(flat) < 1e-6f) return fallback;
    return engine::Quat::LookRotation(engine::Vec3::Normalized(flat), engine::Vec3::up);
}
}  // namespace

engine::Routine CarUserControl::MoveToRacer(float duration) {
    isHitting = true;
    // The dash belongs to the chase it started in: if that chase is over by the impact (the
    // racer got away), the striker lands without a hit.
    engine::Ref<ChaseTarget> racer = racerTarget;
    const int chase = chaseSerial_;
    if (_cameraController) {
        _cameraController->ShakeWithDelay(0.4f);
        _cameraController->ZoomInAndOut(0.4f);
    }

    // The striker is a whole car, never a model alone: the player's car itself, or a follower
    // (its model, wheels and shadow move with it, so nothing is left floating behind).
    const int teamSize = _teamHandler ? _teamHandler->currentTeamSize : 0;
    Striker striker;
    striker.car = &transform();
    striker.body = GetComponent<engine::Rigidbody>();
    if (teamSize > 0) {
        if (hitCounter >= 1) {
            FollowerCar* follower = _teamHandler->currentFollowers.at(size_t(hitCounter - 1));
            striker.car = &follower->transform();
            striker.body = nullptr;
            striker.follower = follower;
        }
        hitCounter = hitCounter >= teamSize ? 0 : hitCounter + 1;
    }
    engine::Ref<FollowerCar> follower = striker.follower;
    if (FollowerCar* f = follower.Get()) f->holding = true;
    // Moved by the dash, not by its wheels: the player's car rides the curve as a kinematic body
    // and gets its momentum back at the end.
    const bool wasKinematic = striker.body && striker.body->isKinematic();
    if (striker.body) striker.body->SetIsKinematic(true);

    // Wind-up: the car draws back a little before it leaps.
    if (engine::Transform* car = striker.car.Get()) {
        const Vector3 from = car->position();
        Vector3 back = from - Level(car->forward(), car->rotation()) * Vector3(0.0f, 0.0f, kWindUp);
        if (world) back = world->InsideAlong(from, back);  // never back into a fence
        const engine::Quaternion heading = Level(car->forward(), car->rotation());
        for (float t = 0.0f; t < kWindUpSeconds && striker.car;) {
            const float k = engine::Easing::Evaluate(engine::Ease::InBack, t / kWindUpSeconds);
            striker.car->SetPositionAndRotation(engine::Vec3::Lerp(from, back, k), heading);
            co_await engine::Wait::FixedStep();
            t += engine::Time::fixedDeltaTime();
        }
    }

    if (striker.car && racer) {
        engine::Transform* car = striker.car.Get();
        const Vector3 startPos = car->position();
        const engine::Quaternion startRot = car->rotation();
        float t = 0.0f;
        bool landed = false;
        while (!landed && striker.car && racer) {
            // The last step puts it at the end of the curve: the impact is where the racer is.
            landed = t >= duration;
            const float k = landed ? 1.0f : engine::Mathf::Clamp01(hitCurve.Evaluate(t / duration));
            const engine::Transform& target = racer->transform();
            // It lands nose to the racer's tail: far enough back that the two bodies only touch.
            const Vector3 tail =
                target.position() - Level(target.forward(), target.rotation()) * Vector3(0.0f, 0.0f, kStrikeDistance);
            Vector3 end = engine::Vec3::Lerp(startPos, tail, k);
            end.y = startPos.y;  // it keeps to the road: no leap over the racer's roof
            if (world) end = world->InsideAlong(startPos, end);
            const engine::Quaternion aim = Level(target.position() - transform().position(), startRot);
            car->SetPositionAndRotation(end, engine::Quat::Lerp(startRot, aim, k));
            if (landed) break;
            co_await engine::Wait::FixedStep();
            t += engine::Time::fixedDeltaTime();
        }
    }

    HapticManager::HapticHeavy();
    if (racer && chase == chaseSerial_ && racerTarget.Get() == racer.Get()) racer->OnHit();
    // The striker lands upright, at the racer's pace, and a follower glides back to its slot.
    if (striker.car && striker.body) {
        striker.body->SetIsKinematic(wasKinematic);
        striker.body->SetVelocity(racer ? racer->Velocity() : Vector3(0.0f));
        striker.body->SetAngularVelocity(Vector3(0.0f));
    }
    if (FollowerCar* f = follower.Get()) f->holding = false;
    isHitting = false;
}

}  // namespace game
