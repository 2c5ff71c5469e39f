#pragma once
// Runs the game as a whole process and reads what the system accounted for it: wall time, CPU
// time, peak resident memory, and what it printed.
#include <string>
#include <vector>

namespace bench {

class ProcessRun {
public:
    // Runs `program` with `args` (and, when given, these variables added to the environment)
    // and waits for it.
    static ProcessRun Start(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& environment = {});

    bool ok = false;    // started and exited with status 0
    std::string error;  // why it did not
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;  // user + system, every thread
    double peakMiB = 0.0;     // largest resident set
    std::string output;       // standard output and error together
};

}  // namespace bench
