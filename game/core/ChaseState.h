#pragma once
// The chase of the loaded scene: the signals the whole game hears when a chase starts, when it
// ends and when a racer is wrecked, and the strength the hit bar judged for the next hit. They
// go with the scene: a new level starts with no listeners and no judged hit.
#include "engine/event/Event.h"
#include "engine/event/EventAccessor.h"
#include "game/core/SceneState.h"

namespace engine {
class Scene;
}

namespace game {

class RacerAI;

class ChaseState : public SceneState {
public:
    explicit ChaseState(engine::Scene&) {}

    engine::Event<> started;               // a racer was locked
    engine::Event<> ended;                 // the chased racer got away or was wrecked
    engine::Event<RacerAI*> racerWrecked;  // a racer was wrecked
    // What the hit bar judged when the hit was pressed; the racer takes it off its health when
    // the dash lands (every hit is pressed, so judged, in the scene it lands in).
    int hitMultiplier = 0;

    // The loaded scene's (made on first use); throws when no scene is loaded.
    static ChaseState& Current();
    static engine::Event<>& Started() { return Current().started; }
    static engine::Event<>& Ended() { return Current().ended; }
    static engine::Event<RacerAI*>& RacerWrecked() { return Current().racerWrecked; }
    // The wreck signal under the name the game's parts use.
    static constexpr engine::EventAccessor<&ChaseState::RacerWrecked> OnRacerDie{};
};

}  // namespace game
