#pragma once
// One row of the level table (assets/levels.json); level n, counted from 1, plays row n - 1.
#include "game/core/AreaType.h"

namespace game {

struct LevelInfo {
    // A level asks for at most this many wrecks (the progress bar shows one segment each).
    static constexpr int kMostRacersNeeded = 100;

    int racersHP = 1;                                // hit points of each racer of the level
    int racersNeeded = 1;                            // racers to wreck to complete it, 1 to 100
    game::AreaType AreaType = game::AreaType::Town;  // the district the level is played in
    // How the racers drive: their top speed when not chased and in a chase, as shares of their
    // normal top speed, and how long a chased racer puts up with the chase before it breaks
    // away (0: never; see Breakaway).
    float racerCruise = 1.0f;
    float racerPace = 1.7f;
    float breakawaySeconds = 0.0f;

    template <class V>
    void VisitFields(V& v) {
        v("racersHP", racersHP, 1, 100000);
        v("racersNeeded", racersNeeded, 1, kMostRacersNeeded);
        v("AreaType", AreaType);
        v("racerCruise", racerCruise);
        v("racerPace", racerPace);
        v("breakawaySeconds", breakawaySeconds);
    }
};

}  // namespace game
