/*
 * Converts sound types to names and back through one table indexed by the type's number.
 */
#include "game/audio/SFXType.h"

namespace game {

namespace {
// The order must match the values in SFXType, since a name's position here is its type's number.
constexpr const char* kNames[kSFXTypeCount] = {"Spawn_1", "Spawn_2", "Spawn_3",  "Hit",         "Wreck",
                                               "Coin",    "Click",   "Purchase", "LevelPassed", "WeakHit"};
}

std::string SFXTypeName(SFXType type) {
    const int i = int(type);
    if (i >= 0 && i < kSFXTypeCount) return kNames[i];
    return "SFXType(" + std::to_string(i) + ")";
}

bool TryParseSFXType(const std::string& name, SFXType& type) {
    for (int i = 0; i < kSFXTypeCount; ++i)
        if (name == kNames[i]) {
            type = SFXType(i);
            return true;
        }
    return false;
}

}  // namespace game
