#pragma once
// Time since the process started, for the start-up figures ("first frame"). The clock is read
// while the program is loaded, before main(); what the process did before that (the loader
// mapping the libraries) is counted as the CPU time it had used by then, which on one thread
// with the files cached is the time it took.
namespace engine {

class ProcessClock {
public:
    static double MillisecondsSinceStart();
};

}  // namespace engine
