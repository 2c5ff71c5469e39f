#pragma once
// `carchase --check-city`: builds the shipped city, runs the road linking pass on it and reports
// what would strand or mislead a car: a point with no successor, a piece with no points, a
// district that is not one strongly connected network, links between districts, and start or
// wall places that are not on the roads they belong to.
#include <ostream>
#include <string>
#include <vector>

namespace game {

struct CityCheckResult {
    std::vector<std::string> problems;
    std::string summary;  // pieces, points and links per district
    bool ok() const { return problems.empty(); }
};

class RoadParent;

// Checks the linked roads of one road owner, adding what it finds to `problems`; returns the
// summary line (pieces, points and links per district).
std::string CheckRoadNetwork(RoadParent& owner, std::vector<std::string>& problems);

class CityData;

// Checks the city in `folder` (city.json, pieces.json and the maps); the city as loaded goes to
// `loaded` when given.
CityCheckResult CheckCity(const std::string& folder, CityData* loaded = nullptr);

// Prints the summary (exit code 0) or the problems (exit code 1).
int RunCityCheck(const std::string& folder, std::ostream& out);
// The shipped city, to standard output.
int RunCityCheck();

}  // namespace game
