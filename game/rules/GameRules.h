#pragma once
// The game's rules as the game ships them (assets/rules.json): the hit bar's segments and the
// upgrade kinds the garage sells.
//   { "hitBar": { "segments": [ { "width": 1, "multiplier": 2 }, ... ] },
//     "upgrades": [ { "id": "speed", "title": "SPEED", "basePrice": 100, "priceStep": 50,
//                     "counts": "speedUpgrades", "raisesBy": 1, "repairsCar": false }, ... ] }
// Both are required. A missing or damaged file, a wrong type, a bar of no segments, no upgrade
// kinds or two kinds of one id throw std::runtime_error naming the file and the field.
#include <string>
#include <vector>

#include "game/rules/HitBarRule.h"
#include "game/rules/UpgradeKind.h"

namespace game {

struct GameRules {
    HitBarRule hitBar;
    std::vector<UpgradeKind> upgrades;  // in the garage's order, left to right

    static GameRules Parse(const std::string& text, const std::string& source = "rules.json");
    static GameRules Load(const std::string& path);
    static std::string DefaultPath();
};

}  // namespace game
