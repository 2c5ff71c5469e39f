#pragma once
// One row of the level table (assets/levels.json); level n, counted from 1, plays row n - 1.
#include "game/core/AreaType.h"

namespace game {

struct LevelInfo {
    int racersHP = 1;                                // hit points of each racer of the level
    int racersNeeded = 1;                            // racers to wreck to complete it, at least 1
    game::AreaType AreaType = game::AreaType::Town;  // the district the level is played in
    // How the racers drive: their top speed when not chased and in a chase, as shares of their
    // normal top speed, and how long a chased racer puts up with the chase before it breaks
    // away (0: never; see Breakaway).
    float racerCruise = 1.0f;
    float racerPace = 1.7f;
    float breakawaySeconds = 0.0f;

    template <class V>
    void VisitFields(V& v) {
        v("racersHP", racersHP);
        v("racersNeeded", racersNeeded);
        v("AreaType", AreaType);
        v("racerCruise", racerCruise);
        v("racerPace", racerPace);
        v("breakawaySeconds", breakawaySeconds);
    }
};

}  // namespace game
