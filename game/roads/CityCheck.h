#pragma once
// `carchase --check-city`: runs the road authoring pass on the shipped city and reports.
namespace game {

// Returns the process exit code: 0 when the city is sound, 1 with the problems listed.
int RunCityCheck();

}  // namespace game
