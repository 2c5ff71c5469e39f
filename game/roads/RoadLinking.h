#pragma once
// The road linking pass of one scene: it writes one "point ..." line per neighbour for whoever
// edits the city; the game's own load of the shipped city (and the city check) turns it off so
// the log stays readable.
#include "game/core/SceneState.h"

namespace engine {
class Scene;
}

namespace game {

class RoadLinking : public SceneState {
public:
    explicit RoadLinking(engine::Scene&) {}
    bool logLinking = true;
};

}  // namespace game
