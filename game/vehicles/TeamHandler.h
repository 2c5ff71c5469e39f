#pragma once
// STUB until the follower team lands: the members the chase dash reads.
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class FollowerCar;

class TeamHandler : public engine::Component {
public:
    int currentTeamSize = 0;
    std::vector<FollowerCar*> currentFollowers;
};

}  // namespace game
