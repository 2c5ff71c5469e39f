#pragma once
// An arrow over the player's car that turns, every frame, towards a racer, so the player can
// read which way to drive. While the racer pointer on the HUD shows a racer, the arrow turns to
// that one, so the two never disagree; otherwise it takes the nearest racer that is out on the
// road and whole. It shows some seconds after the level starts or a chase ends, hides during
// chases, and looks again every few seconds (and at once when its racer hides or is wrecked).
// The component sits on the arrow's pivot; the visible arrow is the pivot's first child.
#include <array>

#include "engine/event/Connection.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class PointerManager;
class RacerAI;

class PathToNearestRacer : public engine::Component {
public:
    float timeBeforeShow = 10.0f;            // s from the start of the wait to the arrow showing
    float timeForNearestRacerUpdate = 5.0f;  // s between searches while shown
    engine::Ref<RacerAI> nearestRacer;
    engine::Transform* arrow = nullptr;  // the first child, shown and hidden
    bool inChase = false;
    engine::Ref<PointerManager> pointer;  // the HUD's racer pointer, whose racer the arrow follows

    // The pointer's racer while it shows one; otherwise the nearest racer to the pivot that is
    // active and not wrecked (ties go to the earlier registered), or none.
    void UpdateNearestRacer();
    // Turns the pivot level towards the racer; with no racer it keeps its orientation. It first
    // takes the pointer's racer if that changed, and looks again if its own racer has gone.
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
    std::array<engine::Connection, 2> chase_;  // the chase's start and end
};

}  // namespace game
