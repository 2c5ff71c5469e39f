/*
 * Turns this object towards a target racer while no chase is on. Timer waits, shows the arrow,
 * starts ShowPath and then refreshes the target at intervals, while ShowPath turns the object
 * every frame. A chase start hides the arrow and stops both routines; a chase end starts the cycle
 * again from its wait.
 */
#include "game/guidance/PathToNearestRacer.h"

#include <limits>

#include "engine/scene/Scene.h"
#include "game/guidance/PointerManager.h"
#include "game/racers/RacerAI.h"
#include "game/vehicles/RacerChaser.h"

namespace game {

void PathToNearestRacer::Awake() {
    arrow = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    chase_ = {RacerChaser::OnChaseStarted.Connect(this, &PathToNearestRacer::OnChaseStartedHandler),
              RacerChaser::OnChaseEnded.Connect(this, &PathToNearestRacer::OnChaseEndedHandler)};
    if (arrow) arrow->gameObject().SetActive(false);
    timer_ = StartRoutine(Timer());
}

void PathToNearestRacer::OnDestroy() {
    StopAllRoutines();
    for (engine::Connection& subscription : chase_) subscription.Disconnect();
}

void PathToNearestRacer::UpdateNearestRacer() {
    // The racer the pointer already shows wins over the distance search, so arrow and pointer
    // agree.
    if (const PointerManager* shown = pointer.Get())
        if (RacerAI* racer = shown->ShownRacer()) {
            nearestRacer = racer;
            return;
        }
    nearestRacer = nullptr;
    const engine::Vector3 from = transform().position();
    float best = std::numeric_limits<float>::infinity();
    for (RacerAI* racer : RacerAI::AllRacers()) {
        if (!PointerManager::CanBeTarget(*racer)) continue;
        const float d = engine::Vec3::Distance(from, racer->transform().position());
        if (d < best) {
            best = d;
            nearestRacer = racer;
        }
    }
}

engine::Routine PathToNearestRacer::Timer() {
    co_await engine::Wait::Seconds(timeBeforeShow);
    if (arrow) arrow->gameObject().SetActive(true);
    UpdateNearestRacer();
    // A chase end can restart Timer while ShowPath still runs; the test prevents a second turning
    // loop.
    if (!showPath_.IsRunning()) showPath_ = StartRoutine(ShowPath());
    while (!inChase) {
        UpdateNearestRacer();
        co_await engine::Wait::Seconds(timeForNearestRacerUpdate);
    }
}

engine::Routine PathToNearestRacer::ShowPath() {
    while (!inChase) {
        TurnTowardsRacer();
        co_await engine::Wait::NextFrame();
    }
}

void PathToNearestRacer::TurnTowardsRacer() {
    const PointerManager* shown = pointer.Get();
    RacerAI* pointed = shown ? shown->ShownRacer() : nullptr;
    // Retargets between Timer's refreshes when the pointer moves to another racer or the current
    // one stops being a valid target.
    if ((pointed && pointed != nearestRacer.Get()) || (nearestRacer && !PointerManager::CanBeTarget(*nearestRacer)))
        UpdateNearestRacer();
    if (!nearestRacer) return;
    engine::Vector3 target = nearestRacer->transform().position();
    // Levelling the target to this object's height keeps the arrow from tilting up or down.
    target.y = transform().position().y;
    // LookAt needs a direction, and there is none when the racer is directly above, below or at
    // this point.
    if (glm::length(target - transform().position()) < 1e-4f) return;
    transform().LookAt(target, transform().up());
}

void PathToNearestRacer::OnChaseStartedHandler() {
    if (arrow) arrow->gameObject().SetActive(false);
    // This also ends a Timer still in its first wait, which would otherwise show the arrow during
    // the chase.
    StopAllRoutines();
    inChase = true;
}

void PathToNearestRacer::OnChaseEndedHandler() {
    // Stopping the earlier Timer first keeps two from running side by side.
    StopRoutine(timer_);
    timer_ = StartRoutine(Timer());
    inChase = false;
}

}  // namespace game
