#pragma once
// A civil car of the background traffic. It drives itself over the lane graph through its wheel
// colliders alone (steering on the front pair, motor and brakes on the back pair, once per
// physics step), picks each next point at random, stops while a signal or a car ahead bars its
// way, backs up when that car is close, and puts itself back on a road when a crash left it
// flipped or stuck. The traffic spawner creates a fixed set of them, moves them along when the
// player drives into another district, and hides and shows them around chases.
#include <map>
#include <vector>

#include "engine/event/Connection.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/core/AreaType.h"
#include "game/roads/LaneFollower.h"
#include "game/traffic/CivilCarSettings.h"

namespace engine {
class Collider;
class Renderer;
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace game {

class RoadPoint;

class Vehicle : public engine::Component {
public:
    // Every placement (creation, a move between districts, being put back on the road) puts the
    // car this high above its point, so it settles onto its springs.
    static constexpr float kPlacementHeight = 0.85f;  // m

    std::vector<engine::WheelCollider*> frontWheels;  // entries 0 and 1 are steered
    std::vector<engine::WheelCollider*> backWheels;   // driven and braked
    std::vector<engine::Prefab> civilCarsTypes;       // body models to choose from
    CivilCarSettings settings;                        // how it drives, senses and recovers
    engine::Renderer* body = nullptr;                 // the chosen body's renderer
    int steerAngle = 0;                               // degrees of heading error for full steering
    int power = 0;                                    // N m of motor torque on each driven wheel
    int brakeTorque = 300;                            // N m on each back wheel when stopping
    bool reverse = false;        // the last obstacle seen was nearer than 10 m: back up instead of braking
    engine::LayerMask carMasks;  // what the front sensor sees
    // The lanes it follows: currentTarget, futureTarget and why it stands (random branches,
    // obeys signals).
    LaneFollower lane;
    engine::Rigidbody* rigid = nullptr;
    engine::Ray ray;                       // the last sensor ray
    engine::RaycastHit hit;                // the last sensor hit
    bool stop = false;                     // do not drive on this step
    engine::Collider* collider = nullptr;  // of the car's first child: gives the car's bounds
    std::map<AreaType, engine::Ref<RoadPoint>> pointDependingOnArea;  // where driving resumes per district
    bool initialized = false;
    float targetSteerAngle = 0.0f;    // degrees, smoothed, on both steered wheels
    bool NeedsToBeRechecked = false;  // the spawner's visibility bookkeeping
    AreaType currentArea = AreaType::Town;
    bool checkingRotation = false;  // a crash check is running
    // Where the chosen body model sits under the car's root (its wheels touch the road there).
    engine::Vector3 bodyOffset{0.0f, -1.1f, 0.0f};

    // Held by a signal: stopped because its own signal is red, or queued behind a car that is.
    bool HeldBySignal() const;
    // The civil car this one's sensor saw last, if that was one.
    const Vehicle* CarAhead() const;

    // The world box of `collider` where the car stands now, hidden or not.
    engine::Bounds Bounds() const;

    void Initialize(RoadPoint* initialTarget, AreaType initialArea);
    void MoveToOtherArea(AreaType area);
    void OnAreaUnlocked(AreaType type, RoadPoint* newPoint);
    void OnChaseStartedHandler();

    void FindNextTarget();
    void Steer();
    void Move();
    // The steering asked for to head at `targetPosition`: -1 full left .. 1 full right, negated.
    float TurnTowardTarget(const engine::Vector3& targetPosition) const;
    bool CheckForVehiclesInFront();
    // Upside down, or lying on a side.
    bool IsRotated() const;
    void Respawn();
    engine::Routine TimerToRespawn();
    void AddMesh();

    void FixedUpdate() override;
    // The first frame after the car is shown again: the run report hears whether the camera saw it
    // appear.
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Length of the sensor's sweep beyond its origin: 2 m at rest, 4 m while moving.
    float SensorLength() const;
    // How far ahead of the car's pivot its body ends (m).
    float FrontOfBody() const;

private:
    // Turns the car towards futureTarget (or currentTarget when there is none).
    void FaceTarget();
    void PlaceAt(const engine::Vector3& point);
    engine::Connection chaseStarted_;
    // Gives way in a head-on standoff; true while it backs off (the step's driving is done).
    bool WatchStandoff(bool obstacle);
    // Puts the car back when it has got nowhere for long; true when it did.
    bool WatchGotNowhere();
    engine::Vector3 stayAt_{0.0f};  // where it has stayed...
    float nowhereFor_ = 0.0f;       // ...for this many seconds not held by a signal
    // `other` points its nose at this car.
    bool FacesThisCar(const engine::Transform& other) const;
    // In a standoff this car is the one to give way to `other`.
    bool GivesWayTo(const Vehicle& other) const;
    double lockedAt_ = 0.0;      // when the standoff it is in began
    float unlockedFor_ = 0.0f;   // seconds the standoff has seemed over
    float headOnFor_ = 0.0f;     // seconds nose to nose with a stopped car facing it
    double backOffUntil_ = 0.0;  // backing off until then
    int backOffs_ = 0;           // back-offs in this standoff
    engine::Vector3 standoffAt_{0.0f};
    // The last thing the body hit, while the contact lasts (as far as the car can tell).
    bool StillInContact();
    bool justShown_ = false;  // shown again after hiding; not yet looked at
    engine::Ref<engine::Collider> contact_;  // another car it touched
    float frontOfBody_ = 2.0f;  // FrontOfBody, taken at initialisation
};

}  // namespace game
