/*
 * Keeps a run's figures in one process-wide list where a handle is simply a position, so entries
 * are appended and zeroed but not removed or reordered.
 */
#include "engine/app/RunStats.h"

namespace engine {

std::vector<RunStats::Value>& RunStats::Figures() {
    static std::vector<Value> figures;  // built on first use, whichever library declares first
    return figures;
}

void RunStats::CountFrame(double milliseconds) {
    frameMs_.push_back(milliseconds);
}

RunStats::Figure RunStats::Declare(const std::string& name, Kind kind) {
    std::vector<Value>& all = Figures();
    // A repeated name keeps the kind it was first declared with; the new one is ignored.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].name == name) return Figure(i);
    Value v;
    v.name = name;
    v.kind = kind;
    all.push_back(std::move(v));
    return Figure(all.size() - 1);
}

void RunStats::AddAt(Figure f, int index) {
    if (index < 1) return;
    std::vector<int>& row = Slot(f).row;
    // Only ever grows: index 3 on an empty row leaves 0, 0, 1 after the increment.
    if (row.size() < size_t(index)) row.resize(size_t(index), 0);
    ++row[size_t(index - 1)];
}

void RunStats::Reset() {
    frameMs_.clear();
    for (Value& v : Figures()) {
        v.whole = 0;
        v.seconds = 0.0;
        v.list.clear();
        v.row.clear();
    }
}

}  // namespace engine
