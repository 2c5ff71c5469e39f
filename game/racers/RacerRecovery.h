#pragma once
// Keeps a racer from lying on its roof or side for good (a dash or a crash can flip it): while
// it lies tilted, a look once a second; after five seconds tilted it is lifted a little and set
// back on its wheels facing the way it was heading, at rest, and drives on. A wrecked racer is
// left alone (the traffic spawner rebuilds it).
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class RacerRecovery : public engine::Component {
public:
    static constexpr float kLookInterval = 1.0f;  // s between looks
    static constexpr float kWait = 5.0f;          // s tilted before it is set upright
    static constexpr float kLift = 1.0f;          // m

    void OnEnable() override;
    // The racer tilted past its roof or onto a side (the same test as the player car's).
    bool IsTilted() const;
    void SetUpright();

private:
    engine::Routine Watch();
    float tiltedFor_ = 0.0f;
};

}  // namespace game
