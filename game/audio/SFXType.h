#pragma once
// The kinds of pooled sound effect. The first three are the pool's own; the game's effects
// follow them (keep the values: scene data refers to members by name, code by value).
#include <cstdint>
#include <string>

namespace game {

enum class SFXType : int32_t {
    Spawn_1 = 0,
    Spawn_2 = 1,
    Spawn_3 = 2,
    Hit = 3,          // a racer takes a hit
    Wreck = 4,        // a racer is wrecked
    Coin = 5,         // money arrives
    Click = 6,        // a button is pressed
    Purchase = 7,     // an upgrade is bought
    LevelPassed = 8,  // the level is complete
    WeakHit = 9,      // a racer takes a poor hit (one from the bar's ends)
};

inline constexpr int kSFXTypeCount = 10;

// The member's name as written above ("Spawn_1"); "SFXType(n)" for a value outside the list.
std::string SFXTypeName(SFXType type);
// Case-sensitive; false (and `type` untouched) when `name` names no member.
bool TryParseSFXType(const std::string& name, SFXType& type);

}  // namespace game
