#pragma once
// A fleeing racer: drives the road network from navigation point to navigation point through
// the drive model on its object, steers round obstacles with ray sensors, backs up after a
// collision that left it stuck, shows itself only in its own district, and reacts to chases.
// The other half of the class is its health: hits deform it and shed parts, the lethal hit
// wrecks it, and ReChangeModel rebuilds it with the next model of the shared rotation.
#include <array>
#include <deque>
#include <vector>

#include "engine/event/Connection.h"
#include "engine/event/Event.h"
#include "engine/event/EventAccessor.h"
#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/AreaType.h"
#include "game/core/ChaseState.h"
#include "game/core/RacerRegistry.h"
#include "game/racers/Breakaway.h"
#include "game/racers/RacerAISettings.h"
#include "game/roads/LaneFollower.h"
#include "game/vehicles/ChaseTarget.h"
#include "game/services/SessionState.h"

namespace engine {
class BoxCollider;
class ParticleSystem;
class Rigidbody;
}

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

class CarController;
class RoadPoint;
class SpriteLoadingBar;

class RacerAI : public ChaseTarget, public RacerAISettings {
public:
    static constexpr const char* kBreakawayWarning = "GETTING AWAY!";  // on its bar, ahead of and while breaking away
    static constexpr float kBreakawayWarningSeconds = 1.0f;           // s of warning
    static constexpr float kPlayerStartClearance =
        60.0f;  // m: no racer starts this near the player's car (out of sight)

    // A racer was wrecked (the scene's chase state holds the event).
    static constexpr engine::EventAccessor<&ChaseState::RacerWrecked> OnRacerDie{};
    // Every racer of the scene, in creation order; emptied when a level is completed.
    static std::vector<RacerAI*>& AllRacers() { return RacerRegistry::Current().all; }
    // The model template the next racer takes, shared by all racers (and carried across levels).
    static int& meshIndex() { return Session().racerModelIndex; }
    // The next fork the tutorial racer meets takes its second branch, once.
    static bool& isInTutorial() { return Session().tutorialForkPending; }
    // The racer the tutorial holds and sends off (none: the fork rule holds for any racer).
    static engine::Ref<RacerAI>& tutorialRacer() { return RacerRegistry::Current().tutorialRacer; }

    // The tunables are the RacerAISettings fields (set from assets/racers.json); beside them the
    // racer's scene references and run-time state.
    bool isDestroyed = false;  // wrecked: does not drive until rebuilt
    AreaType area = AreaType::Town;
    engine::LayerMask carMasks;  // what the sensor rays see
    SpriteLoadingBar* hpBar = nullptr;
    std::vector<engine::Prefab> allModels;
    engine::GameObject* explosion = nullptr;
    engine::GameObject* fireParticles = nullptr;
    engine::GameObject* hitParticles = nullptr;
    CarController* car = nullptr;
    engine::Transform* model = nullptr;  // the current copy of a model template
    engine::SkinnedMeshRenderer* modelBlendShape = nullptr;
    std::deque<engine::GameObject*> partsQueue;  // loose parts, shed one per hit
    engine::Rigidbody* rb = nullptr;
    // The lanes it follows (currentTarget, futureTarget): the first branch of every fork, arrived
    // within approachDistance, through red signals and into crossings without giving way (it is
    // fleeing); it still takes its place in a crossing, so civil cars wait for it. Its stop reason
    // tells the stuck watch what holds it.
    LaneFollower lane;
    bool avoiding = false;
    bool inChase = false;  // written through SetInChase
    bool reversing = false;
    float targetSteerAngle = 0.0f;  // -1..1
    float steerAngle = 0.0f;        // smoothed, passed to the drive model
    int HP = 0;
    int currentHp = 0;
    float baseSpeed = 0.0f;  // normal top speed, fixed at creation

    // What one sensor ray met: nothing, or an object and the surface normal there.
    struct SensorHit {
        bool objectActive = false;
        engine::Vector3 normal{0.0f};
    };

    bool Wrecked() const override { return isDestroyed; }
    engine::Vector3 Velocity() const override;
    float TopSpeed() const override;
    // Its top speed when not chased, at this level (mph).
    float CruiseSpeed() const;
    // Its chase pace: its top speed while chased, before any breakaway (mph).
    float ChasePace() const override;
    // Chased, it ran out of patience and is pulling away (see Breakaway).
    bool BreakingAway() const override { return inChase && !isDestroyed && breakaway_.BreakingAway(); }
    // It breaks away within `lead` seconds, or already does.
    bool AboutToBreakAway(float lead) const { return inChase && !isDestroyed && breakaway_.Warning(lead); }
    bool InChase() const { return inChase; }
    void SetInChase(bool value) override;

    void OnChaseStartedHandler();
    void OnChaseEnded();
    void OnPlayerMoveToArea(AreaType type);

    // It was put back on the road at `point` (freed from where it was pinned): it drives on from
    // there, not on to the point it made for before.
    void PutOnLane(RoadPoint& point) override;

    void AddMesh();
    void OnHit() override;
    void ReChangeModel();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDestroy() override;

    // One sensor pass: sets avoiding and, while avoiding, targetSteerAngle.
    void Sensors();
    // The fastest the racer may drive now, in m/s, to make its current point and every turn of
    // the road ahead (infinite when cornering is off or there is no target).
    float CornerSpeedLimit() const;
    // Where the racer stands at the start: its index into its district's start array (the Town
    // array at level 1 for the first Town racer), -1 before Start.
    int startIndex() const { return startIndex_; }

protected:
    // One sensor ray against carMasks. The game casts into the physics world; tests script it.
    virtual bool SensorRay(const engine::Vector3& origin, const engine::Vector3& direction, float length,
                           SensorHit& hit) const;

private:
    void ChooseStart();
    void WaypointProgress();
    void TargetClosestRoad(bool randomBranch);
    // A loose part's box and body, made switched off with the model, switched on when it is shed.
    struct ShedKit {
        engine::BoxCollider* box = nullptr;
        engine::Rigidbody* body = nullptr;
    };
    ShedKit PrepareShedPart(engine::GameObject& part);
    void ShedPart();
    void Wreck();
    engine::Routine ReverseAfterCollision();
    engine::Routine HideUnlessChased();
    engine::Routine HpBarBillboard();

    std::array<engine::Connection, 3> subscriptions_;  // the chase's start and end, the player's area
    int startIndex_ = -1;
    int placements_ = 0;  // times it was put back on the road: a bump from before is forgotten
    engine::Tween shake_;  // the model's shake after a survived hit
    // The hit effect's particle systems, found once (a hit must not search its hierarchy).
    const std::vector<engine::ParticleSystem*>& HitSparks();
    std::vector<engine::ParticleSystem*> hitSparks_;
    bool hitSparksFound_ = false;
    std::deque<ShedKit> shedKits_;  // beside partsQueue, in its order
    Breakaway breakaway_;  // its patience while chased
};

}  // namespace game
