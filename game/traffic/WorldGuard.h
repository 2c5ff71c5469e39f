#pragma once
// Keeps every car in the world and on its wheels in the reckoning: each physics step it looks at
// every moving body (the player's car, racers, civil cars, cones) and every follower, and one
// that stands outside the fenced city or below the ground (a physics glitch: a body pushed
// through a wall, a wheel through the road) is put back at once: a car on the nearest free lane
// of the district it was last in, a follower behind its slot, a cone out of play. Each such
// frame is counted for the run report, as is the longest time any car lay on its roof or side
// (a car that lies there longer than its own recovery should allow is put back on the road too).
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/AreaType.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CityFootprint;
class FollowerCar;

class WorldGuard : public engine::Component {
public:
    static constexpr float kBelowGround = -1.0f;          // m: a body's centre under this is under the road
    static constexpr float kRefreshSeconds = 1.0f;        // s between looks for new bodies
    static constexpr float kFlippedRescueSeconds = 6.5f;  // s on its roof or side before the guard steps in

    // The fenced city; the shipped one unless a test hands in its own.
    const CityFootprint* footprint = nullptr;

    void Start() override;
    void FixedUpdate() override;

    int putBack() const { return putBack_; }

private:
    struct Watched {
        engine::Ref<engine::Rigidbody> body;
        AreaType lastArea = AreaType::Town;
        bool car = false;      // a car (on wheels) rather than a prop
        bool counted = false;  // a car or a cone: counted for the report (shed parts are only tidied)
        float flippedFor = 0.0f;
    };
    void Refresh();
    bool Outside(const engine::Vector3& p) const;
    void PutBack(Watched& w);

    std::vector<Watched> watched_;
    std::vector<engine::Ref<FollowerCar>> followers_;
    float sinceRefresh_ = 0.0f;
    int putBack_ = 0;
};

}  // namespace game
