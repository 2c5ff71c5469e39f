#pragma once
// A fingerprint of how the game played: every rigid body's pose (position and rotation, as
// Bullet holds them) after every fixed step of a seeded headless run with the bot driving, folded
// into one 64-bit hash. Two builds that play the same game give the same hash; a change meant to
// keep the game as it was is checked with it, and the checkpoints say from when two runs part.
#include <cstdint>
#include <cstdio>

#include "engine/physics/PhysicsWorld.h"

namespace bench {

class PoseHash : public engine::PhysicsWorld::Recorder {
public:
    struct Options {
        double seconds = 300.0;    // of game time on the road
        double checkpoint = 60.0;  // seconds between printed hashes
        int civilCars = 16;        // the shipped level's traffic
        unsigned seed = 1;
        int level = 2;
    };
    // Plays the run and prints the checkpoints and the final hash to `out` (when given).
    static std::uint64_t Run(const Options& options, std::FILE* out);

    std::uint64_t hash() const { return hash_; }
    long steps() const { return steps_; }
    long bodies() const { return bodies_; }

    // The recorder's hooks: only the step's end is looked at.
    void Ray(const engine::Vector3&, const engine::Vector3&, int, bool, const engine::Rigidbody*, float,
             const engine::RaycastHit*) override {}
    void Sweep(const engine::Vector3&, const engine::Vector3&, float, int, bool, const engine::RaycastHit*) override {}
    void BeforeBulletStep(engine::PhysicsWorld&, float) override {}
    void AfterBulletStep(engine::PhysicsWorld& world) override;

private:
    void Mix(const void* data, std::size_t size);

    std::uint64_t hash_ = 14695981039346656037ull;  // FNV-1a's offset basis
    long steps_ = 0;
    long bodies_ = 0;  // body poses folded in, over all steps
};

}  // namespace bench
