#pragma once
// The sound pool's table, one row per kind of sound. Built with the scene (game/scene).
#include <vector>

#include "game/audio/SFXDBEntry.h"

namespace game {

struct SFXData {
    std::vector<SFXDBEntry> Entries;
};

}  // namespace game
