#pragma once
// Measures whether the chase is seen, for the run report: every frame of a chase, after the camera
// has moved, whether the chased racer's centre is off the screen or under the hit window; at each
// wreck of the chased racer, whether it happened where the player could see it; each chase the
// racer got away from. It sits on the chase camera rig and only watches.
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

class ChaseTarget;

class ChaseFramingWatch : public engine::Component {
public:
    engine::Vector3 centreOffset{0.0f, 0.6f, 0.0f};  // m above a racer's pivot: its centre

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void OnChaseStarted();
    void OnChaseEnded();

    // Whether the racer's centre is off the screen of `camera` or under the hit window now.
    bool RacerOffFrame(const engine::Camera& camera, const ChaseTarget& racer) const;

private:
    ChaseTarget* ChasedRacer() const;  // the player car's target, or none
    engine::VirtualCamera* rig_ = nullptr;
    engine::Ref<ChaseTarget> racer_;
    bool chasing_ = false;
    std::array<engine::Connection, 2> chase_;  // the chase's start and end
};

}  // namespace game
