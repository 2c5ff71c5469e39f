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
    // For example, 16.66667 becomes 16.667.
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
    // The game's figures, as it declared them; the rows as long as the longest, so element n - 1
    // is the same index in each.
    size_t rows = 0;
    for (const RunStats::Value& v : RunStats::figures())
        if (v.kind == RunStats::Kind::Row) rows = std::max(rows, v.row.size());
    for (const RunStats::Value& v : RunStats::figures()) {
        switch (v.kind) {
            case RunStats::Kind::Whole:
                j[v.name] = v.whole;
                break;
            case RunStats::Kind::Seconds:
                j[v.name] = Round3(v.seconds);
                break;
            case RunStats::Kind::SecondsList: {
                nlohmann::ordered_json list = nlohmann::ordered_json::array();
                for (double s : v.list) list.push_back(Round3(s));
                j[v.name] = list;
                break;
            }
            case RunStats::Kind::Row: {
                std::vector<int> row = v.row;
                row.resize(rows, 0);
                j[v.name] = row;
                break;
            }
            case RunStats::Kind::Unlisted:
                break;
        }
    }
    j["errorLines"] = Debug::ErrorCount();
    j["warningLines"] = Debug::WarningCount();
    return j;
}

void RunReport::Write(const std::string& path, double wallSeconds) {
    File::WriteAllText(path, Build(wallSeconds).dump(2) + "\n");
}

}  // namespace engine
