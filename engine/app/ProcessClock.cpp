#include "engine/app/ProcessClock.h"

#include <time.h>

#include <chrono>

namespace engine {

namespace {
struct LoadMoment {
    std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now();
    double before = [] {  // ms of CPU the process had used when it was read
        timespec t{};
        if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0.0;
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
    }();
};
const LoadMoment& Loaded() {
    static const LoadMoment moment;
    return moment;
}
// Read as the program is loaded, not at the first question.
[[maybe_unused]] const LoadMoment& kReadAtLoad = Loaded();
}  // namespace

double ProcessClock::MillisecondsSinceStart() {
    const LoadMoment& m = Loaded();
    return m.before + std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m.at).count();
}

}  // namespace engine
