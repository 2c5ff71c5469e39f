#pragma once
// How much larger than laid out the scene's interface draws its texts: 1 as built, 1.25 or 1.5
// at the player's wish. Each text grows up to this factor as far as its box has room (see
// Font::FitSize), so a larger text never spills over its neighbours.
#include "engine/scene/SceneSystem.h"

namespace engine {

class Scene;

class TextScale : public SceneSystem {
public:
    explicit TextScale(Scene&) {}
    float factor = 1.0f;
};

}  // namespace engine
