#pragma once
// Counts, for the run report, the cars that get stuck: a civil car or a racer slower than
// 0.2 m/s for more than 15 s while nothing holds it (a red signal, or a queue behind one), once
// per such stretch. It also reports how many civil cars the city has.
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

class StuckWatch : public engine::Component {
public:
    static constexpr float kSlow = 0.2f;         // m/s
    static constexpr float kStuckAfter = 15.0f;  // s
    static constexpr float kLook = 0.5f;         // s between looks

    void Start() override;

    int stuckEvents() const { return stuckEvents_; }

private:
    struct Watched {
        engine::Ref<engine::Component> car;  // a Vehicle or a RacerAI
        engine::Rigidbody* body = nullptr;
        float slowFor = 0.0f;
        bool counted = false;
    };
    engine::Routine Watch();
    // Slow and not held: a stretch of this counts once it lasts long enough.
    static bool Stalled(const Watched& w);

    std::vector<Watched> watched_;
    int stuckEvents_ = 0;
};

}  // namespace game
