#pragma once
// What a run has done, for the run report (--report). The frame loop's own figure (the frames
// and what each took) is kept here; every other figure is the game's: it declares each once by
// name, in the order the report lists them, and gets a handle its one feeder writes through.
// A declared figure nobody fed stays 0. Class-wide, and process-wide on purpose: a run's figures
// live across scene reloads, and Reset (the start of a run) puts every value back to nothing
// while the declarations stay.
#include <string>
#include <vector>

namespace engine {

class RunStats {
public:
    // How a figure is kept and written: a whole number; seconds (or any fraction, written to
    // three decimals); a list of seconds; a row of whole numbers by a 1-based index (element
    // n - 1 is index n), written as long as the longest row so the rows line up; or running
    // state a feeder keeps between its calls, never written.
    enum class Kind { Whole, Seconds, SecondsList, Row, Unlisted };
    using Figure = int;

    // Frame loop: one finished frame and the main-thread milliseconds it took.
    static void CountFrame(double milliseconds);
    static long frames() { return long(frameMs_.size()); }
    static const std::vector<double>& frameMilliseconds() { return frameMs_; }

    // Declares a figure (or hands back the one of that name already declared).
    static Figure Declare(const std::string& name, Kind kind);

    static void Add(Figure f, long amount = 1) { Slot(f).whole += amount; }
    static void Set(Figure f, long value) { Slot(f).whole = value; }
    static void AddSeconds(Figure f, double seconds) { Slot(f).seconds += seconds; }
    static void SetSeconds(Figure f, double seconds) { Slot(f).seconds = seconds; }
    static void Append(Figure f, double seconds) { Slot(f).list.push_back(seconds); }
    // Adds one to the row's element for `index` (1-based), growing the row to it.
    static void AddAt(Figure f, int index);

    static long whole(Figure f) { return Slot(f).whole; }
    static double seconds(Figure f) { return Slot(f).seconds; }
    static const std::vector<double>& list(Figure f) { return Slot(f).list; }
    static const std::vector<int>& row(Figure f) { return Slot(f).row; }

    // Every declared figure, in the order declared.
    struct Value {
        std::string name;
        Kind kind = Kind::Whole;
        long whole = 0;
        double seconds = 0.0;
        std::vector<double> list;
        std::vector<int> row;
    };
    static const std::vector<Value>& figures() { return Figures(); }

    // Back to nothing counted (the start of a run; tests); the declarations stay.
    static void Reset();

private:
    static std::vector<Value>& Figures();
    static Value& Slot(Figure f) { return Figures()[size_t(f)]; }
    static inline std::vector<double> frameMs_;
};

}  // namespace engine
