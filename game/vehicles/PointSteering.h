#pragma once
// "Point to steer": the driving stick's direction on the screen is the way the car should go.
// The camera looks down on the city from a fixed bearing while the player drives, so a push up
// the screen means up the screen whichever way the car faces; the game turns the car round to
// that way (along the road that runs it: see RoadAssist) and opens the throttle by how far the
// stick is pushed, easing off while the car is still turned well away so that it comes round in
// a tight arc instead of a wide one.
#include "engine/math/Vector.h"

namespace game {

class PointSteering {
public:
    static constexpr float kFullLockDegrees = 60.0f;   // this far off the way, the wheels are at full lock
    static constexpr float kTurnRoundDegrees = 90.0f;  // further off than this it slows to turn round
    static constexpr float kTurnRoundShare = 0.45f;    // of the top speed while turning round
    static constexpr float kBehindDegrees = 150.0f;    // about this far off, it keeps to the side it turned to

    struct Drive {
        float steering = 0.0f;    // -1 (left) .. 1 (right)
        float speedShare = 0.0f;  // 0..1 of the top speed
    };

    // The flat world way the stick (x right, y up the screen) points as the camera (its forward
    // and right, flattened here) shows the city; zero with the stick at rest.
    static engine::Vector3 WayFor(const engine::Vector2& stick, const engine::Vector3& cameraForward,
                                  const engine::Vector3& cameraRight);
    // Steering and speed to take a car facing `carForward` round to the flat way `aim`, with the
    // stick pushed `push` (0..1). `turnSide` (1 right, -1 left) is the caller's memory of the way
    // it last turned: with the way right behind, the car keeps turning that way instead of
    // swapping sides every step and so driving straight on, away from it.
    static Drive Toward(const engine::Vector3& aim, float push, const engine::Vector3& carForward, float& turnSide);
    // The screen direction (x right, y up) of a flat world way as that camera shows it: the
    // stick a player pushes to go that way.
    static engine::Vector2 StickFor(const engine::Vector3& way, const engine::Vector3& cameraForward,
                                    const engine::Vector3& cameraRight);
};

}  // namespace game
