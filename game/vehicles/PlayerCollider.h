#pragma once
// Keeps the player car on its wheels. Five seconds after the car's body first touches something
// (a wall, a racer, the road when it rolls), it checks whether the car lies on its roof or on a
// side and, if so, has the player controller set it upright. A car that came to rest tilted
// without a new contact is caught too: while it lies tilted, a look once a second starts the
// same five-second check. The area walls also know the player car by this component.
#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class PlayerCollider : public engine::Component {
public:
    static constexpr float kRecoveryWait = 5.0f;      // s from the contact to the check
    static constexpr float kTiltLookInterval = 1.0f;  // s between looks while nothing touches it

    // The player controller's Rotate: lift the car 2 m and turn it upright. Set in the scene.
    std::function<void()> rotate;   // the player controller's Rotate, bound in the scene
    bool checkingRotation = false;  // a check is pending; contacts start no second one

    // On its roof (tilted past 90 degrees) or lying on a side.
    bool IsRotated() const;
    // The same test for any car's placement.
    static bool IsRotated(const engine::Transform& car);
    engine::Routine TimerToRespawn();

    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void StartCheck();
    engine::Routine WatchTilt();
};

}  // namespace game
