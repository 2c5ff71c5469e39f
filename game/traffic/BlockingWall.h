#pragma once
// A wall across a road at a district border. Until the player reaches the level that unlocks
// it, it is solid and shows its barrier (its first child); from then on it is an open gate that
// tells the game which district the player's car has entered each time the car leaves it on the
// other side from where it came in. That report moves the traffic and the racers along.
#include "engine/event/EventAccessor.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "game/core/AreaType.h"
#include "game/core/Areas.h"
#include "game/core/DistrictGate.h"

namespace engine {
class Collider;
}

namespace game {

class BlockingWall : public engine::Component, public DistrictGate {
public:
    // The player entered this area (the scene's districts hold the event).
    static constexpr engine::EventAccessor<&Areas::Changed> OnChangeArea{};

    AreaType type = AreaType::Town;        // the district its forward axis points into
    AreaType areaBehind = AreaType::Town;  // the district behind it
    int levelUnlock = 1;                   // first level at which the wall is open
    engine::Collider* collider = nullptr;  // the wall's own collider

    // Lets cars through and hides the barrier.
    void UnblockWall();
    bool open() const override;
    AreaType front() const override { return type; }
    AreaType behind() const override { return areaBehind; }
    // The district on the side of the wall where `position` lies (its plane counts as the front).
    AreaType AreaAt(const engine::Vector3& position) const;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    int playerColliders_ = 0;  // of the player's car inside the open gate
    AreaType enteredFrom_ = AreaType::Town;
};

}  // namespace game
