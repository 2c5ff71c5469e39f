#pragma once
// Frees a car that is trying to drive and getting nowhere (pinned against a building corner, a
// shut gate, a parked racer), so that no driver, person or bot, is ever held for good. Held for
// a few seconds, the game first takes the wheel for a moment and backs the car out with the
// wheel turned, as a driver would; held again where that did not help, or still held a while
// later, the screen dims and the car is put back on the nearest free lane point of its district,
// facing along the lane. For the player's car it also takes the run report's measure of how long
// the player was held (under 1 m of progress in 5 s with the stick held) and counts each rescue.
#include <array>
#include <functional>

#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/AreaType.h"

namespace game {

class StuckRescue : public engine::Component {
public:
    float backOutAfter = 2.5f;       // s held before the game backs the car out
    float backOutSeconds = 1.3f;     // s of backing out
    float resetAfter = 6.0f;         // s held (back-out or not) before it is put back on a lane
    float progressMetres = 1.0f;     // m from where it was held that count as getting somewhere
    float againRadius = 5.0f;        // m: held again this near the last back-out, it goes straight to a lane
    float againSeconds = 20.0f;      // s that memory lasts
    float fadeSeconds = 0.25f;       // s to dim, and again to brighten, around the move
    // Getting nowhere though it moves: a car that rocks to and fro against what holds it (a racer
    // backing up after each bump and driving in again) keeps leaving the metre above, yet stays
    // within nowhereRadius of one spot; after nowhereSeconds of that while trying, it is put back
    // too (0 s: not watched).
    float nowhereRadius = 4.0f;      // m
    float nowhereSeconds = 0.0f;     // s
    bool backOut = true;             // cars that reverse on their own (racers) skip the back-out
    bool reportsPlayer = false;      // feeds the run report's figures of the player's car
    std::function<bool()> trying;    // the driver is trying to move: stick held, throttle open
    std::function<AreaType()> area;  // the district whose lanes it goes back to
    // Dims the screen while the player's car is moved: sets how dark it is (0 clear, 1 dark) and
    // answers false when there is nothing to dim (then the car is moved at once, unseen or not).
    std::function<bool(float)> fade;

    // The game has the wheel: reverse with this steering (-1..1).
    bool BackingOut() const { return backingOutFor_ > 0.0f; }
    float BackOutSteering() const { return backOutSteer_; }
    // The car is being moved to a lane (the screen is dim): its driver should hold still.
    bool Resetting() const { return resetting_; }

    void OnEnable() override;
    void FixedUpdate() override;

private:
    static constexpr int kWindowSteps = 250;  // 5 s of physics steps: the report's measure

    void StartBackOut();
    void Measure(bool trying, double now);
    engine::Routine ResetToLane();
    void Anchor();
    bool Fade(float darkness) { return fade && fade(darkness); }

    engine::Vector3 anchor_{0.0f};  // where it was when it last got somewhere
    engine::Vector3 stayAt_{0.0f};  // where its stay began...
    float stayFor_ = 0.0f;          // ...and for how long it has tried to leave it
    float held_ = 0.0f;
    float backingOutFor_ = 0.0f;
    float backOutSteer_ = 0.0f;
    bool backedOut_ = false;  // a back-out was tried in the current hold
    engine::Vector3 lastBackOutAt_{1e9f};
    double lastBackOutTime_ = -1e9;
    bool resetting_ = false;
    // The report's window: where the car was at each of the last 5 s of steps with the stick held.
    std::array<engine::Vector3, kWindowSteps> window_{};
    int windowCount_ = 0;
    int windowNext_ = 0;
    double stretchStart_ = -1.0;  // start of the current stretch of being held; < 0 when free
};

}  // namespace game
