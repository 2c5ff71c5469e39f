#pragma once
// An arrow over the player's car that turns, every frame, towards the racer nearest to it, so
// the player can read which way to drive. It shows some seconds after the level starts or a
// chase ends, hides during chases, and looks for the nearest racer again every few seconds.
// The component sits on the arrow's pivot; the visible arrow is the pivot's first child.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class RacerAI;

class PathToNearestRacer : public engine::Component {
public:
    float timeBeforeShow = 10.0f;            // s from the start of the wait to the arrow showing
    float timeForNearestRacerUpdate = 5.0f;  // s between searches while shown
    engine::Ref<RacerAI> nearestRacer;
    engine::Transform* arrow = nullptr;  // the first child, shown and hidden
    bool inChase = false;

    // The registered racer nearest to the pivot, hidden and wrecked ones included; ties go to
    // the earlier registered.
    void UpdateNearestRacer();
    // Turns the pivot level towards the racer; with no racer it keeps its orientation.
    void TurnTowardsRacer();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Timer();
    engine::Routine ShowPath();
    void OnChaseStartedHandler();
    void OnChaseEndedHandler();

    engine::RoutineHandle timer_;
    engine::RoutineHandle showPath_;
    bool subscribed_ = false;
};

}  // namespace game
