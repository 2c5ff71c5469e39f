#pragma once
// The game's performance budgets, each figure printed next to its budget: what the benchmarks
// of this binary measured, and the whole-process runs of the game (headless speed, frame cost
// in a window, peak memory). A budget whose part is not built yet says so.
#include <map>
#include <string>
#include <vector>

#include "bench/ProcessRun.h"

namespace bench {

struct BenchFigure {
    double seconds = 0.0;  // real time per iteration
    std::map<std::string, double> counters;
};

class BudgetReport {
public:
    // `game`: the carchase executable to run whole.
    explicit BudgetReport(std::string game) : game_(std::move(game)) {}
    void Add(const std::string& benchmark, const BenchFigure& figure) { figures_[benchmark] = figure; }
    // Runs the game's whole-process measurements, then prints the table; false when a budget
    // that can be measured is not held or a run failed.
    bool RunAndPrint();

private:
    struct Row {
        std::string what;
        std::string figure;
        std::string budget;
        std::string verdict;  // "holds", "OVER", "not measurable yet: ..." or a failure
    };
    const BenchFigure* Find(const std::string& name) const;
    void Check(const std::string& what, double value, const std::string& unit, int decimals, double limit, bool atMost,
               const std::string& budget, const std::string& pending = "");
    void Missing(const std::string& what, const std::string& budget, const std::string& why);
    void SteadyAllocations();

    std::string game_;
    std::map<std::string, BenchFigure> figures_;
    std::vector<Row> rows_;
    bool held_ = true;
};

}  // namespace bench
