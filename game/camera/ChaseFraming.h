#pragma once
// The chase's framing. Outside a chase the rig follows the car at its fixed offset, looking north;
// from the lock on, this turns the camera round behind the player's car along the chase (the
// heading from the car to the racer, damped and rate-limited so a turn never whips the view) and
// aims and opens the lens so that the racer stands in the part of the screen above the hit window
// with the player's car in the picture too. It blends in and out over a few tenths of a second,
// and holds on a wrecked racer a moment so the explosion is seen. It runs after the rig each
// frame and lays its pose over the rig's one (the rig itself is left alone, so leaving a chase
// returns to exactly the usual view); the rig's shake and the hit zoom ride on top.
#include <array>

#include "engine/event/Connection.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class VirtualCamera;
}  // namespace engine

namespace game {

class CarSightKeeper;
class ChaseTarget;

class ChaseFraming : public engine::Component {
public:
    float blendSeconds = 0.4f;                       // s from the usual view to the chase's (and back)
    float holdAfterWreck = 1.5f;                     // s the framing stays on a wrecked racer
    float height = 13.5f;                            // m above the player's car
    float distance = 19.0f;                          // m behind it, along the chase
    float headingSeconds = 0.45f;                    // s to close most of a turn of the chase
    float maxYawRate = 120.0f;                       // degrees per second the camera may swing round
    float maxTurnRate = 300.0f;                      // degrees per second the view may turn at most
    float aimSeconds = 0.05f;                        // s to settle the aim and the lens
    float maxFieldOfView = 78.0f;                    // degrees the lens may open to fit both cars
    float racerHeight = 0.55f;                       // where the racer stands in the free band (0 bottom, 1 top)
    float topMargin = 0.13f;                         // part of the screen height kept clear at the top (the HUD)
    float panelMargin = 0.03f;                       // part of the screen height kept clear above the hit window
    float sideMargin = 0.08f;                        // part of the screen width kept clear at either side
    float aimShare = 0.6f;                           // how far from the player's car towards the racer the view aims
    engine::Vector3 centreOffset{0.0f, 0.6f, 0.0f};  // m above a car's pivot: its centre

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void OnChaseStarted();
    void OnChaseEnded();

    // 0 outside a chase, 1 fully framing it.
    float weight() const { return weight_; }
    // The heading (degrees about up, 0 north) the camera looks along the chase from.
    float heading() const { return heading_; }
    bool framing() const { return Active(); }

    // The pose that puts `racer` at viewport height `racerY` seen from `eye`, with `player` at or
    // above `playerMinY` and both inside the sides if a lens up to maxFieldOfView allows it.
    struct Aim {
        float yaw = 0.0f, pitch = 0.0f, fieldOfView = 60.0f;  // degrees
    };
    Aim Solve(const engine::Vector3& eye, const engine::Vector3& racer, const engine::Vector3& player, float aspect,
              float racerY, float playerMinY, float playerMaxY, float minFieldOfView, float yawHint) const;

private:
    bool Active() const;
    ChaseTarget* ChasedRacer() const;
    engine::VirtualCamera* rig_ = nullptr;
    CarSightKeeper* keeper_ = nullptr;
    engine::Ref<ChaseTarget> racer_;
    bool chasing_ = false;
    float holdUntil_ = -1.0f;  // game time the hold on a wreck ends
    float weight_ = 0.0f;
    bool settled_ = false;  // the smoothed state below holds something
    float heading_ = 0.0f;
    engine::Vector3 eye_{0.0f};
    engine::Vector3 lastRacer_{0.0f};
    Aim aim_;
    engine::Quaternion look_{1.0f, 0.0f, 0.0f, 0.0f};  // the view's turn last frame (before the shake)
    bool hasLook_ = false;
    float restFov_ = 60.0f;
    std::array<engine::Connection, 2> chase_;  // the chase's start and end
};

}  // namespace game
