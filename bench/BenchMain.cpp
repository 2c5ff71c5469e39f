// carchase-bench: Google Benchmark's command line, plus
//   --budgets [--game PATH]   run every benchmark and the whole-game runs, then print each figure
//                             next to its budget (exit status 1 when a measurable one is missed)
//   --pose-hash SECONDS [--civil N] [--seed N]
//                             play that long headless with the bot driving and print the hash of
//                             every body's pose after every fixed step (the same game, the same hash)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BudgetReport.h"
#include "bench/PoseHash.h"

namespace {

// Shows the runs as usual and keeps their figures for the budget table.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    explicit KeepingReporter(bench::BudgetReport& report)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular), report_(report) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            bench::BenchFigure figure;
            figure.seconds = run.real_accumulated_time / double(run.iterations);
            for (const auto& [name, counter] : run.counters) figure.counters[name] = counter.value;
            const auto& name = run.run_name;
            report_.Add(name.args.empty() ? name.function_name : name.function_name + "/" + name.args, figure);
        }
    }

private:
    bench::BudgetReport& report_;
};

// The game next to this binary: build/bench/carchase-bench -> build/app/carchase.
std::string DefaultGame() {
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "build/app/carchase";
    std::string path(self, size_t(n));
    size_t slash = path.rfind('/');
    path = path.substr(0, slash);
    slash = path.rfind('/');
    return path.substr(0, slash) + "/app/carchase";
}

}  // namespace

int main(int argc, char** argv) {
    bool budgets = false;
    std::string game = DefaultGame();
    bool poseHash = false;
    bench::PoseHash::Options hashed;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--budgets") == 0) {
            budgets = true;
        } else if (std::strcmp(argv[i], "--pose-hash") == 0 && i + 1 < argc) {
            poseHash = true;
            hashed.seconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--civil") == 0 && i + 1 < argc) {
            hashed.civilCars = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            hashed.seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        } else if (std::strcmp(argv[i], "--game") == 0 && i + 1 < argc) {
            game = argv[++i];
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (poseHash) {
        if (!(hashed.seconds > 0.0)) {
            std::fprintf(stderr, "carchase-bench : --pose-hash wants a number of seconds above 0\n");
            return 2;
        }
        bench::PoseHash::Run(hashed, stdout);
        return 0;
    }
    int count = int(rest.size());
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 2;
    if (!budgets) {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
    bench::BudgetReport report(game);
    KeepingReporter reporter(report);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return report.RunAndPrint() ? 0 : 1;
}
