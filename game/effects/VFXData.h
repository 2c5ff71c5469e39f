#pragma once
// The effect pool's table: one row per kind of visual effect, with the template that is copied
// and how many copies make its ring. A kind is named by its row index (VFXType).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Prefab.h"

namespace game {

// A row index of VFXData::Entries, counted from 0.
enum class VFXType : int32_t {};

struct VFXDBEntry {
    std::string Name;         // a label; lookups use the row index
    engine::Prefab Template;  // the effect object that is copied
    int PoolSize = 6;         // copies made at a time; below 1 counts as 1
};

struct VFXData {
    std::vector<VFXDBEntry> Entries;
};

}  // namespace game
