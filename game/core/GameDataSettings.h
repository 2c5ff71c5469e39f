#pragma once
// GameData's tunables as the game ships them (assets/game.json).
#include <string>

namespace game {

class GameData;

struct GameDataSettings {
    float speedOffsetPerLevel = 3.0f;   // mph per speed upgrade, before the 10 % cut
    int newTeamMemberLevelsNeeded = 2;  // team upgrades per extra follower car
    int newCarVisualLevelsNeeded = 4;   // speed upgrades per new car model
    int USER_DATA_VERSION = 1;          // the save format written now
    bool ClearUserData = false;         // reset the save at every start (testing builds)

    template <class V>
    void VisitFields(V& v) {
        v("speedOffsetPerLevel", speedOffsetPerLevel);
        v("newTeamMemberLevelsNeeded", newTeamMemberLevelsNeeded);
        v("newCarVisualLevelsNeeded", newCarVisualLevelsNeeded);
        v("USER_DATA_VERSION", USER_DATA_VERSION);
        v("ClearUserData", ClearUserData);
    }

    // Reads the file (missing keys keep the defaults above); throws std::runtime_error when it
    // is missing or broken.
    static GameDataSettings Load(const std::string& path);
    static std::string DefaultPath();

    void ApplyTo(GameData& data) const;
};

}  // namespace game
