#pragma once
// A small stage that shows every piece of art at once: the four road pieces in each district's
// look with their buildings and plants, a car of every model, cones, an area wall, the direction
// arrow, smoke and a skid mark. The scene uses it when there is no city and no player car yet.
#include "engine/scene/Scene.h"

namespace game {

class ArtShowcase {
public:
    // Builds the stage and returns the player car's root ("Player Car", tag "Player").
    static engine::GameObject* Build(engine::Scene& scene);
};

}  // namespace game
