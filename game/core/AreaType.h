#pragma once
// The city's three districts. Every level row, road piece, racer and wall belongs to one.
namespace game {

enum class AreaType { Town = 0, Suburbs = 1, Desert = 2 };

inline constexpr int kAreaCount = 3;

inline const char* AreaName(AreaType area) {
    switch (area) {
        case AreaType::Town: return "Town";
        case AreaType::Suburbs: return "Suburbs";
        case AreaType::Desert: return "Desert";
    }
    return "Town";
}

}  // namespace game
