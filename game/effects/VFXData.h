#pragma once
// The effect pool's table, one row per kind of visual effect (a kind is its row index).
#include <vector>

#include "game/effects/VFXDBEntry.h"
#include "game/effects/VFXType.h"

namespace game {

struct VFXData {
    std::vector<VFXDBEntry> Entries;
};

}  // namespace game
