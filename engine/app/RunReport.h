#pragma once
// The run report of `carchase --report FILE`: one JSON object written when the run ends, from
// RunStats (the frames and the game's figures), the clock and the log's counts, so scripts, tests and benchmarks can judge a run.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class RunReport {
public:
    // The report as it stands now; wallSeconds is the run's length on the wall clock.
    static nlohmann::ordered_json Build(double wallSeconds);
    // Writes Build() to `path` (atomically). Throws FileError when it cannot.
    static void Write(const std::string& path, double wallSeconds);
};

}  // namespace engine
