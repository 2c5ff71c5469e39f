/*
 * Feeds the run report with chases begun, escapes, wrecks and the frames of a chase, the last two
 * with whether the racer could be seen. The events from RacerChaser open and close a chase through
 * chasing_ and racer_, and LateUpdate samples only in between. RacerOffFrame is the one test
 * behind both the frame samples and the wreck.
 */
#include "game/camera/ChaseFramingWatch.h"

#include "game/core/RunFigures.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/camera/HitWindowArea.h"
#include "game/vehicles/CarUserControl.h"
#include "game/vehicles/ChaseTarget.h"
#include "game/vehicles/RacerChaser.h"

namespace game {

void ChaseFramingWatch::Start() {
    rig_ = GetComponent<engine::VirtualCamera>();
    chase_ = {RacerChaser::OnChaseStarted.Connect(this, &ChaseFramingWatch::OnChaseStarted),
              RacerChaser::OnChaseEnded.Connect(this, &ChaseFramingWatch::OnChaseEnded)};
}

void ChaseFramingWatch::OnDestroy() {
    for (engine::Connection& subscription : chase_) subscription.Disconnect();
}

ChaseTarget* ChaseFramingWatch::ChasedRacer() const {
    engine::Transform* car = rig_ ? rig_->Follow() : nullptr;
    CarUserControl* control = car ? car->gameObject().GetComponent<CarUserControl>() : nullptr;
    return control ? control->racerTarget.Get() : nullptr;
}

void ChaseFramingWatch::OnChaseStarted() {
    chasing_ = true;
    racer_ = ChasedRacer();
    game::RunFigures::CountChase();
}

void ChaseFramingWatch::OnChaseEnded() {
    // An end without a start, or a repeated one, counts nothing.
    if (!chasing_) return;
    chasing_ = false;
    ChaseTarget* racer = racer_.Get();
    // Cleared ahead of the returns below, so no way out keeps the old racer; the local pointer
    // serves the rest.
    racer_.Reset();
    // A racer already gone counts as neither escape nor wreck.
    if (!racer) return;
    if (!racer->Wrecked()) {
        game::RunFigures::CountEscape();
        return;
    }
    // The wreck happens inside a physics step: the camera still stands where the last frame put it,
    // which is where the player sees it from.
    engine::Camera* camera = rig_ ? rig_->OutputCamera() : nullptr;
    // With no camera the wreck counts as unseen.
    game::RunFigures::CountWreck(camera && !RacerOffFrame(*camera, *racer));
}

bool ChaseFramingWatch::RacerOffFrame(const engine::Camera& camera, const ChaseTarget& racer) const {
    engine::UiRect panel;
    const bool hasPanel = HitWindowArea::ScreenRect(panel);
    return HitWindowArea::OffFrame(camera, racer.transform().position() + centreOffset, hasPanel, panel);
}

void ChaseFramingWatch::LateUpdate() {
    if (!chasing_) return;
    // If the start event found no target, each later frame looks again until the player's car has
    // one.
    if (!racer_) racer_ = ChasedRacer();
    ChaseTarget* racer = racer_.Get();
    engine::Camera* camera = rig_ ? rig_->OutputCamera() : nullptr;
    if (!racer || !camera) return;
    game::RunFigures::CountChaseFrame(RacerOffFrame(*camera, *racer));
}

}  // namespace game
