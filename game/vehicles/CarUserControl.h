#pragma once
// The player's hands on the pursuit car. In Move the on-screen joystick steers and accelerates,
// and the top speed follows how far the stick is pushed, up to a limit that Speed upgrades
// raise. In Chase the car drives itself after the locked racer, the joystick is hidden, and the
// only thing the player does is press the hit control: each press sends the car or one of its
// followers on a short dash into the racer.
#include <array>

#include "engine/event/Connection.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/util/AnimationCurve.h"
#include "game/vehicles/RoadAssist.h"

namespace engine {
class Joystick;
class Rigidbody;
class Transform;
class GameObject;
}  // namespace engine

namespace game {

class CityFootprint;
class CarController;
class ChaseTarget;
class ImpactCamera;
class RacerChaser;
class StuckRescue;
class TeamHandler;

class CarUserControl : public engine::Component {
public:
    enum class PlayerState { Move = 0, Chase = 1 };

    static constexpr float kWindUp = 1.5f;            // m the striker draws back before a dash
    static constexpr float kWindUpSeconds = 0.2f;     // s
    static constexpr float kReverseTopSpeed = 10.0f;  // mph: the most the stick pulled down reverses at
    static constexpr float kBackOutTopSpeed = 14.0f;  // mph while the game backs a pinned car out
    static constexpr float kStrikeDistance = 4.6f;    // m from the racer's centre where the striker's centre lands
    static constexpr float kStrikeReach = 25.0f;      // m: a racer breaking away further off than this is out of reach
    static constexpr float kEscapeDistance = 80.0f;   // m: a chased racer this far off got away
    static constexpr float kBreakawayEscapeDistance = 45.0f;  // m: the same for a racer breaking away
    static constexpr float kBreakawayPursuit = 0.4f;  // share of a breaking-away racer's speed the car keeps up
    static constexpr float kBreakawayPursuitFloor = 8.0f;   // mph: it never crawls behind a slow racer
    static constexpr float kBreakawayMovingMph = 6.0f;      // mph: a racer slower than this is not getting away
    static constexpr float kMphPerMetrePerSecond = 2.23694f;

    RacerChaser* chaser = nullptr;                  // the view zone's focusing (scene)
    engine::Joystick* joystick = nullptr;           // hidden during a chase (scene)
    engine::Transform* model = nullptr;             // the car's visual model, a child at rest (scene)
    ImpactCamera* _cameraController = nullptr;      // zoom and shake of the chase camera (scene)
    engine::GameObject* windParticles = nullptr;    // speed lines, shown only while chasing (scene)
    AnimationCurve hitCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);  // dash progress over 0..1
    CarController* m_Car = nullptr;
    PlayerState currentState = PlayerState::Move;
    engine::Ref<ChaseTarget> racerTarget;
    TeamHandler* _teamHandler = nullptr;
    float baseSpeedLimit = 0.0f;     // mph: top speed without upgrades
    float currentSpeedLimit = 0.0f;  // mph: with the Speed upgrades
    int hitCounter = 0;              // next striker: 0 the car itself, k the k-th follower
    float baseMaxSteerAngle = 0.0f;  // degrees
    bool isHitting = false;          // a dash is running; presses are ignored meanwhile
    // The fenced city: a dash whose landing lies in or beyond a fence (the racer backed up to
    // it) lands short, on the inside. Set in the scene.
    const CityFootprint* world = nullptr;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void UpdateSpeedLimit();
    // Sets a car that ended on its roof or side back on its wheels: up 2 m, then upright.
    void Rotate();

    void StartChase(ChaseTarget* racer);
    void OnEndRace();
    // The hit control's press: starts a dash unless one is running.
    void HitRacer();
    engine::Routine MoveToRacer(float duration);
    // -1..1: the signed angle from the car's heading to the point, over -45 degrees.
    float TurnTowardTarget(const engine::Vector3& target) const;

    // The driver wants to get somewhere: the stick held, or the chase drive's throttle open
    // (not during a dash, which moves the car by itself). The pinned-car rescue asks this.
    bool TryingToMove() const;

    // The inputs of the latest step (for tests and the HUD).
    float lastSteering() const { return lastSteering_; }
    float lastThrottle() const { return lastThrottle_; }

private:
    void Subscribe();
    StuckRescue* rescue_ = nullptr;  // the game's hands when the car is pinned
    engine::Rigidbody* body_ = nullptr;
    std::array<engine::Connection, 3> subscriptions_;  // speed upgrades, the chaser's lock, the chase's end
    int chaseSerial_ = 0;  // counts chase starts and ends, so a dash knows whether its chase is still on
    float lastSteering_ = 0.0f;
    float lastThrottle_ = 0.0f;
    float pointTurnSide_ = 1.0f;  // pointing to steer: the way the car last turned (1 right, -1 left)
    RoadAssist roadAssist_;       // pointing to steer: the lane that runs the pointed way
};

}  // namespace game
