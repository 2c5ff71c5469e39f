#pragma once
// `--stats-every S`: one log line every S seconds of game time with what the loaded scene holds
// (objects, running tweens, running routines), so a long run (scripts/soak) can show that
// nothing piles up: "SceneStats : 600 s: 1840 objects, 12 tweens, 95 routines".
#include "engine/scene/AppSystem.h"

namespace engine {

class SceneStats : public AppSystem {
public:
    explicit SceneStats(double interval) : interval_(interval) {}
    void Render(Scene& scene) override;

private:
    double interval_;
    double next_ = 0.0;
};

}  // namespace engine
