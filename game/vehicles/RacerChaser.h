#pragma once
// Locks the player car onto a racer kept in its view zone. It sits on the view zone, a trigger
// volume ahead of the car: a racer's body entering it starts the focusing, which fills the
// focus ring on the HUD and narrows the chase camera's lens; a racer that stays inside for
// timeToChase seconds is locked, the player car is told whom to chase (OnFocused) and every
// system hears that a chase started. The end-of-chase event is reached here too (the scene's
// chase state holds both); the chase drive raises it when the racer gets away and the racer
// when it is wrecked.
#include "engine/event/Connection.h"
#include "engine/event/Event.h"
#include "engine/event/EventAccessor.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/ChaseState.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class ChaseTarget;

class RacerChaser : public engine::Component {
public:
    // The scene's chase state holds both events. A racer was locked (right after OnFocused):
    static constexpr engine::EventAccessor<&ChaseState::Started> OnChaseStarted{};
    // The chased racer got away or was wrecked:
    static constexpr engine::EventAccessor<&ChaseState::Ended> OnChaseEnded{};
    engine::Event<ChaseTarget*> OnFocused;  // the locked racer

    float timeToChase = 2.0f;                  // s a racer must stay in the view zone
    engine::VirtualCamera* _camera = nullptr;  // the chase camera whose lens narrows (scene)
    engine::Ref<ChaseTarget> target;
    bool hasTarget = false;
    bool lockedTarget = false;
    float chaseTimer = 0.0f;  // s of focusing so far
    float baseFov = 60.0f;    // degrees, the lens before focusing

    // 0 when focusing starts, 1 when the racer is locked.
    float FocusState() const { return timeToChase > 0.0f ? chaseTimer / timeToChase : 1.0f; }

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void OnChaseEndedHandler();
    void StartFocus();
    engine::Routine Focusing();

private:
    // The racer whose body this collider is, or none.
    static ChaseTarget* RacerOf(engine::Collider& collider);
    // The focused racer is still there to be chased: not hidden, not wrecked.
    bool TargetStillThere() const;
    void SetFov(float fov);

    engine::RoutineHandle focusing_;
    engine::Connection chaseEnded_;
};

}  // namespace game
