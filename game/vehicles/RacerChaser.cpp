/*
 * Turns a racer's stay in the trigger zone into a lock. An entry sets the target and starts a
 * routine that, frame by frame, advances chaseTimer, fills the ring and narrows the lens. An exit
 * clears target and hasTarget, which the routine notices at its next check and then unwinds. Once
 * locked, both trigger handlers ignore what they are told until the chase-ended event clears the
 * lock.
 */
#include "game/vehicles/RacerChaser.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/ComfortSettings.h"
#include "game/core/GameScreen.h"
#include "game/core/GameServices.h"
#include "game/vehicles/ChaseTarget.h"
#include "game/vehicles/RacerBody.h"

namespace game {

void RacerChaser::Start() {
    if (_camera) baseFov = _camera->lens.fieldOfView;
    chaseEnded_ = OnChaseEnded.Connect(this, &RacerChaser::OnChaseEndedHandler);
}

void RacerChaser::OnDestroy() {
    StopAllRoutines();
    chaseEnded_.Disconnect();
}

ChaseTarget* RacerChaser::RacerOf(engine::Collider& collider) {
    if (!collider.gameObject().GetComponent<RacerBody>()) return nullptr;
    engine::Transform* body = collider.transform().parent();
    engine::Transform* root = body ? body->parent() : nullptr;
    return root ? root->gameObject().GetComponent<ChaseTarget>() : nullptr;
}

void RacerChaser::OnTriggerEnter(engine::Collider& other) {
    if (lockedTarget) return;
    ChaseTarget* racer = RacerOf(other);
    if (!racer || racer->Wrecked()) return;
    hasTarget = true;
    if (target) return;  // the focused racer again, or another one: a newcomer is not queued
    target = racer;
    StartFocus();
}

void RacerChaser::OnTriggerExit(engine::Collider& other) {
    // During a chase the racer may well leave the zone, so an exit must not drop the target.
    if (lockedTarget) return;
    ChaseTarget* racer = RacerOf(other);
    if (!racer || target != racer) return;
    target = nullptr;
    hasTarget = false;
}

void RacerChaser::OnChaseEndedHandler() {
    target = nullptr;
    lockedTarget = false;
}

void RacerChaser::StartFocus() {
    chaseTimer = 0.0f;
    // A focusing still running for an earlier target would add to chaseTimer as well and fill the
    // ring twice as fast, so it is stopped first.
    StopRoutine(focusing_);
    focusing_ = StartRoutine(Focusing());
}

bool RacerChaser::TargetStillThere() const {
    ChaseTarget* racer = target.Get();
    return racer && racer->gameObject().activeInHierarchy() && !racer->Wrecked();
}

void RacerChaser::SetFov(float fov) {
    if (ComfortSettings::reduceMotion()) fov = baseFov;  // a steady lens: no narrowing while focusing
    if (_camera) _camera->lens.fieldOfView = fov;
}

engine::Routine RacerChaser::Focusing() {
    GameScreen* ui = GameServices::Lookup<GameScreen>();
    while (chaseTimer < timeToChase && hasTarget && TargetStillThere()) {
        chaseTimer += engine::Time::deltaTime();
        if (ui) ui->UpdateFocusProgressBar(FocusState());
        // Both the end value and the blend grow with time, so the lens eases in: from 60 degrees
        // it is at 57.5 after 0.5 s, 50 after 1 s and 40 after 2 s.
        SetFov(engine::Mathf::Lerp(baseFov, baseFov - 10.0f * chaseTimer, engine::Mathf::Clamp01(chaseTimer)));
        co_await engine::Wait::NextFrame();
    }
    SetFov(baseFov);
    // The loop also ends when the racer is lost, so the conditions are tested again before
    // locking.
    if (hasTarget && TargetStillThere() && !lockedTarget) {
        ChaseTarget* racer = target.Get();
        OnFocused.Raise(racer);
        OnChaseStarted.Raise();
        lockedTarget = true;
        chaseTimer = timeToChase;
    } else {
        // A racer that vanished inside the zone (hidden or wrecked) sends no exit: let it go.
        if (!TargetStillThere()) {
            target = nullptr;
            hasTarget = false;
        }
        chaseTimer = 0.0f;
    }
    if (ui) ui->UpdateFocusProgressBar(0.0f);
}

}  // namespace game
