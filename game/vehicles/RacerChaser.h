#pragma once
// Locks the player car onto a racer kept in its view zone and starts the chase. For now it holds
// only the class-wide chase events that the other systems listen to; the focusing itself is
// still to be written.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

namespace game {

class RacerChaser : public engine::Component {
public:
    static engine::Event<> OnChaseStarted;  // a racer was locked (right after OnFocused)
    static engine::Event<> OnChaseEnded;    // the chased racer got away or was wrecked
};

}  // namespace game
