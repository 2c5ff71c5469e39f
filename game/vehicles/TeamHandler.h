#pragma once
// The player's escort of follower cars. Before the first frame it creates one follower per team
// member the player has earned (no more than there are formation slots), and one more each time
// another member is earned during play. Followers stay for the whole level. The hit dash picks
// its strikers from currentFollowers.
#include <vector>

#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace engine {
class Transform;
}

namespace game {

class CityFootprint;
class FollowerCar;

class TeamHandler : public engine::Component {
public:
    static constexpr float kSpawnDrop = 0.2f;  // m below its slot where a new follower appears

    std::vector<engine::Transform*> teamPositions;  // formation slots on the player car; slot i for member i
    std::vector<engine::Prefab> teamPrefabs;        // template of member i; its root carries a FollowerCar
    int currentTeamSize = 0;                        // followers created so far
    std::vector<FollowerCar*> currentFollowers;     // member 0 first
    const CityFootprint* world = nullptr;           // the fenced city each follower keeps inside (scene)

    // Another member was earned: one more follower while a slot is free.
    void UpgradeTeam();

    void Start() override;
    void OnDestroy() override;

private:
    void CreateMember(int index);
    engine::Connection teamUpgrade_;
};

}  // namespace game
