#pragma once
// Keeps every car in the world and on its wheels in the reckoning: each physics step it looks at
// every moving body (the player's car, racers, civil cars, cones, shed parts) and every follower,
// and one that stands outside the fenced city or below the ground (a physics glitch: a body
// pushed through a wall, a wheel through the road) is put back at once: a car on the nearest
// free lane of the district it was last in, a follower inside the fence, a cone or a shed part
// out of play. Each frame in which a car or a cone stood outside is counted for the run report,
// as is the longest time any car lay on its roof or side (a car that lies there longer than its
// own recovery should allow is put back on the road too).
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/AreaType.h"

namespace engine {
class GameObject;
class PhysicsWorld;
class Rigidbody;
}  // namespace engine

namespace game {

class CityFootprint;
class RacerAI;
class TeamHandler;

class WorldGuard : public engine::Component {
public:
    static constexpr float kBelowGround = -1.0f;          // m: a body's centre under this is under the road
    static constexpr float kFlippedRescueSeconds = 6.5f;  // s on its roof or side before the guard steps in
    static constexpr float kForgetSeconds = 5.0f;         // s between clear-outs of bodies that left the world
    static constexpr size_t kRoomForBodies = 512;         // bodies known at once before the list grows

    // The fenced city; the shipped one unless a test hands in its own.
    const CityFootprint* footprint = nullptr;

    void Start() override;
    void FixedUpdate() override;

private:
    // What the guard knows of one body, from the step it first saw it.
    struct Watched {
        engine::Ref<engine::Rigidbody> body;  // empty once that body is gone (a new one may take its address)
        AreaType lastArea = AreaType::Town;
        bool car = false;      // a car (on wheels) rather than a prop
        bool counted = false;  // a car or a cone: counted for the report (shed parts are only tidied)
        float flippedFor = 0.0f;
        engine::Ref<RacerAI> racer;  // a wrecked racer lies as it will
        unsigned seen = 0;           // the step it was last seen in the world
    };
    // What the guard knows of a body, the body's record made on the step it is first seen.
    Watched& Know(engine::Rigidbody& body);
    bool Outside(const engine::Vector3& p) const;
    void PutBack(engine::Rigidbody& body, Watched& w);
    void KeepFollowersIn(bool& anyOutside);

    engine::PhysicsWorld* world_ = nullptr;
    engine::Ref<TeamHandler> team_;
    // By the body's address, in address order: a flat list with room for a busy city, so a body
    // first seen in a step (a shed part, a respawned racer) takes no allocation.
    struct Known {
        const engine::Rigidbody* key;
        Watched watched;
    };
    std::vector<Known> watched_;
    std::vector<engine::Ref<engine::GameObject>> outOfPlay_;  // props to take out once the body list is walked
    unsigned step_ = 0;
    float sinceForget_ = 0.0f;
};

}  // namespace game
