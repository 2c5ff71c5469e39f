#pragma once
// A bot that plays like someone who has never seen the city: it pushes the driving stick the
// way the pointer at the screen's edge shows (before the pointer shows, the way the arrow over
// the car turns; before that, straight ahead), full forward, straight through crossings and into
// walls and dead ends as they come, with no lanes, no plan and no trick of its own to get free.
// Its hands are a person's: it sees a change of direction some 0.2 s late, moves the stick
// smoothly, and presses HIT! no sooner than a reaction time after the hit control is ready,
// aiming at the needle's next passage through the middle of the best segment and missing that
// moment by up to a tenth of a second either way. Its misses come from a random source of its
// own, seeded from the game's seed, so it never changes the game's own random sequence and the
// same seed plays the same game. The screens (Continue, the garage) it handles as Autopilot
// does. `--bot newcomer` puts it on the player's car.
#include <array>
#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "game/autopilot/Autopilot.h"
#include "game/rules/HitBarRule.h"

namespace engine {
class Joystick;
}  // namespace engine

namespace game {

class PathToNearestRacer;

class NewcomerBot : public Autopilot {
public:
    engine::Joystick* joystick = nullptr;  // the driving stick (set by the scene; else the car's)
    uint32_t seed = 1;                     // seeds its own misses (set from --seed by the scene)
    float reactionLatency = 0.22f;         // s between a change of direction and the hands following it
    float handSmoothing = 0.08f;           // s: time constant of the thumb on the stick
    float deadBandDegrees = 4.0f;          // a heading error this small is not worth a correction
    float stickGain = 1.6f;                // stick angle from straight up per degree of heading error
    float maxStickDegrees = 80.0f;         // the stick never leans further from straight up (keeps it going)
    float reactionTime = 0.25f;            // s after the hit control is ready before the first press
    float pressSpread = 0.1f;              // s: a press lands up to this much before or after the moment aimed at
    // A person who knows the way (--bot human): with the road driver set (Autopilot::driver) it
    // drives the lanes to the racer instead of pushing at the pointer; now and then a press goes
    // badly wrong, missing its moment by missBy seconds one way or the other.
    float missChance = 0.0f;  // share of presses that go wrong
    float missBy = 0.3f;      // s

    // Seconds until a needle at `k` (0 left end, 1 right end of the bar), moving right when
    // `rising` at `speed` bar lengths a second, passes `aim`, as the hit bar sweeps (to the right
    // end, back to the left end, and again): the first passage at least `atLeast` s away.
    static float SecondsToPassage(float k, bool rising, float aim, float speed, float atLeast = 0.0f);
    // The middle of the segment whose press takes the most points, as a share of the bar.
    static float BestAim(const HitBarRule& rule);

    // The stick it set last (x turn, y throttle).
    engine::Vector2 stick() const { return stick_; }
    // Presses it has made, and how long the hit control had been ready at the latest.
    int presses() const { return presses_; }
    float lastPressReadyFor() const { return lastPressReadyFor_; }

    void Start() override;
    void Update() override;

protected:
    void Hunt() override;
    void Strike() override;
    void OnScreen() override;

private:
    // What a person reads as the way to go now: a world heading (x, z), or none for straight on.
    bool WayToGo(engine::Vector3& way) const;
    void LetGoOfStick();
    float Uniform(float lo, float hi);

    struct Seen {
        double at = 0.0;
        engine::Vector3 way{0.0f};
        bool ahead = true;  // no way shown: straight on
    };
    std::array<Seen, 64> seen_{};  // what it saw lately, a glance every 0.01 s, oldest overwritten
    int seenCount_ = 0;
    int seenNext_ = 0;
    engine::Vector2 stick_{0.0f};
    float turnSide_ = 1.0f;  // the way it turns when the racer is right behind (it keeps to one)
    bool onStick_ = false;
    engine::Ref<PathToNearestRacer> arrow_;

    double clock_ = 0.0;  // game seconds since it started
    bool ready_ = false;  // the hit control took presses at the last frame
    double readySince_ = 0.0;
    double pressAt_ = -1.0;
    float lastNeedle_ = -1.0f;  // the needle's share of the bar at the last frame (-1: unseen)
    float needleSpeed_ = 1.0f;  // bar lengths a second, as it last watched it move
    int needleWay_ = 0;         // +1 moving right, -1 left, 0 not seen moving
    int presses_ = 0;
    float lastPressReadyFor_ = 0.0f;
    uint64_t rng_ = 0;
};

}  // namespace game
