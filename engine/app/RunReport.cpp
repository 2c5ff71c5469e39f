#include "engine/app/RunReport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/RunStats.h"
#include "engine/log/Debug.h"
#include "engine/storage/File.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Rounded to a microsecond (or a thousandth of whatever unit), so the file stays readable.
double Round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}
}  // namespace

nlohmann::ordered_json RunReport::Build(double wallSeconds) {
    std::vector<double> ms = RunStats::frameMilliseconds();
    double mean = 0.0, p95 = 0.0, max = 0.0;
    if (!ms.empty()) {
        for (double m : ms) mean += m;
        mean /= double(ms.size());
        std::sort(ms.begin(), ms.end());
        // The nearest-rank 95th percentile: the smallest time that 95 % of the frames do not exceed.
        size_t rank = size_t(std::ceil(0.95 * double(ms.size())));
        p95 = ms[std::max<size_t>(rank, 1) - 1];
        max = ms.back();
    }
    nlohmann::ordered_json j;
    j["gameSeconds"] = Round3(Time::timeAsDouble());
    j["wallSeconds"] = Round3(wallSeconds);
    j["frames"] = RunStats::frames();
    j["frameMs"] = {{"mean", Round3(mean)}, {"p95", Round3(p95)}, {"max", Round3(max)}};
    j["levelAtStart"] = RunStats::levelAtStart();
    j["levelAtEnd"] = RunStats::levelAtEnd();
    j["levelsCompleted"] = RunStats::levelsCompleted();
    j["racersWrecked"] = RunStats::racersWrecked();
    j["money"] = RunStats::money();
    j["civilCars"] = RunStats::civilCars();
    j["stuckEvents"] = RunStats::stuckEvents();
    j["jamCarSeconds"] = Round3(RunStats::jamCarSeconds());
    j["standoffs"] = RunStats::standoffs();
    j["carsShown"] = RunStats::carsShown();
    j["shownInView"] = RunStats::shownInView();
    j["carHiddenFrames"] = RunStats::hiddenFrames();
    j["longestHiddenSeconds"] = Round3(RunStats::longestHiddenSeconds());
    j["playerStuckSeconds"] = Round3(RunStats::playerStuckSeconds());
    j["playerStuckTotalSeconds"] = Round3(RunStats::playerStuckTotalSeconds());
    j["playerFreed"] = RunStats::playerFreed();
    j["outsideWorldFrames"] = RunStats::outsideWorldFrames();
    j["flippedLongestSeconds"] = Round3(RunStats::flippedLongestSeconds());
    j["chaseFrames"] = RunStats::chaseFrames();
    j["racerOffFrameFrames"] = RunStats::racerOffFrameFrames();
    j["wrecksOnScreen"] = RunStats::wrecksOnScreen();
    j["escapes"] = RunStats::escapes();
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (double s : RunStats::levelSeconds()) levels.push_back(Round3(s));
    j["levelSeconds"] = levels;
    // Both lists as long as the longer, so element n - 1 is level n in each.
    std::vector<int> chases = RunStats::chasesByLevel(), escapes = RunStats::escapesByLevel();
    const size_t rows = std::max(chases.size(), escapes.size());
    chases.resize(rows, 0);
    escapes.resize(rows, 0);
    j["chasesByLevel"] = chases;
    j["escapesByLevel"] = escapes;
    j["errorLines"] = Debug::ErrorCount();
    j["warningLines"] = Debug::WarningCount();
    return j;
}

void RunReport::Write(const std::string& path, double wallSeconds) {
    File::WriteAllText(path, Build(wallSeconds).dump(2) + "\n");
}

}  // namespace engine
