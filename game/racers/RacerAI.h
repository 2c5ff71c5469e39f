#pragma once
// A fleeing racer. For now it holds only the class-wide members the other systems meet through:
// the wreck event and the list of every racer of the scene. Its driving, set-up and registration
// in AllRacers are still to be written.
#include <vector>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"

namespace game {

class RacerAI : public engine::Component {
public:
    static engine::Event<RacerAI*> OnRacerDie;  // a racer was wrecked
    // Every racer of the scene, in creation order; emptied when a level is completed.
    static std::vector<RacerAI*> AllRacers;
};

}  // namespace game
