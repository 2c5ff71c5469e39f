#pragma once
// One row of the level table (assets/levels.json); level n, counted from 1, plays row n - 1.
#include "game/core/AreaType.h"

namespace game {

struct LevelInfo {
    int racersHP = 1;                                // hit points of each racer of the level
    int racersNeeded = 1;                            // racers to wreck to complete it, at least 1
    game::AreaType AreaType = game::AreaType::Town;  // the district the level is played in

    template <class V>
    void VisitFields(V& v) {
        v("racersHP", racersHP);
        v("racersNeeded", racersNeeded);
        v("AreaType", AreaType);
    }
};

}  // namespace game
