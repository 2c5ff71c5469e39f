#pragma once
// One row of the effect pool's table: the template that is copied and how many copies make
// its ring.
#include <string>

#include "engine/scene/Prefab.h"

namespace game {

struct VFXDBEntry {
    std::string Name;         // a label; lookups use the row index
    engine::Prefab prefab;  // the effect object that is copied
    int PoolSize = 6;         // copies made at a time; below 1 counts as 1
};

}  // namespace game
