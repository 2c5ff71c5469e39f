#pragma once
// One car of the player's escort. It is not driven by physics: every physics step it glides
// towards its formation slot, faster the further it is, and turns to face it; when it has been
// left far behind (the player car was lifted back onto its wheels, or simply outran it) it jumps
// to just behind the slot.
// Child 0 is its visible model, which a hit dash borrows and then sends back to (0, 0, 0).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class CityFootprint;

class FollowerCar : public engine::Component {
public:
    static constexpr int kJumpDistance = 30;     // m: further than this, it jumps
    static constexpr float kJumpBehind = 5.0f;   // m behind the slot where it lands
    static constexpr float kHighestSlot = 1.0f;  // m: over the road, the most a follower rises with its slot

    float smoothness = 5.0f;          // per second: how quickly it turns towards its slot
    float DistanceSmoothness = 2.0f;  // glide gain: a step closes step time x distance x this of the gap
    float minDistance = 1.0f;         // m: it stays put while its whole-metre distance is not above this
    engine::Ref<engine::Transform> positionToFollow;  // its formation slot
    bool holding = false;  // a dash is carrying it: it leaves its slot until the dash lets go
    // The fenced city: a slot beyond the fence (the car drives along it) is taken in to the fence's
    // inner side, on the line from the car to the slot, so a follower never glides out of the world.
    const CityFootprint* world = nullptr;

    void Initialize(engine::Transform* positionToFollow);

    void FixedUpdate() override;

    // Where it makes for: its slot, or the inside end of the line from the car to the slot.
    engine::Vector3 Target() const;
};

}  // namespace game
