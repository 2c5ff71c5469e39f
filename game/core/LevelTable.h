#pragma once
// The level table as the game ships it (assets/levels.json):
//   {"levelsInfo":[{"racersHP":10,"racersNeeded":1,"AreaType":"Town"}, ...]}
// AreaType is a district name ("Town", "Suburbs", "Desert") or its number (0, 1, 2).
#include <string>
#include <vector>

#include "game/core/LevelInfo.h"

namespace game {

class LevelTable {
public:
    std::vector<LevelInfo> levelsInfo;

    template <class V>
    void VisitFields(V& v) {
        v("levelsInfo", levelsInfo);
    }

    // Reads the table from JSON text. A row that needs fewer than 1 racer counts as needing 1
    // (logged). Throws std::runtime_error naming `source` for a table that is empty, not JSON,
    // or has a value of the wrong kind or an unknown district.
    static LevelTable Parse(const std::string& text, const std::string& source);
    // Reads the file; throws std::runtime_error when it is missing or broken.
    static LevelTable Load(const std::string& path);
    static std::string DefaultPath();
};

}  // namespace game
