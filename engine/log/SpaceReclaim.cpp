#include "engine/log/SpaceReclaim.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
struct Entry {
    int token;
    int rank;
    SpaceReclaim::Freer freer;
};
struct Registry {
    std::vector<Entry> entries;  // in rank order, then in the order added
    int next = 1;
};
// Never destroyed: the owners that remove themselves (the analytics backend, the log) may be
// class-wide objects that go at exit after it would.
Registry& TheRegistry() {
    // Process-wide: one disk, shared by every file the game writes.
    static Registry* registry = new Registry;
    return *registry;
}
}  // namespace

int SpaceReclaim::Add(int rank, Freer freer) {
    Registry& r = TheRegistry();
    auto at = std::find_if(r.entries.begin(), r.entries.end(), [&](const Entry& e) { return e.rank > rank; });
    r.entries.insert(at, Entry{r.next, rank, std::move(freer)});
    return r.next++;
}

void SpaceReclaim::Remove(int token) {
    auto& e = TheRegistry().entries;
    e.erase(std::remove_if(e.begin(), e.end(), [&](const Entry& x) { return x.token == token; }), e.end());
}

bool SpaceReclaim::Run() {
    const std::vector<Entry> entries = TheRegistry().entries;  // a freer may remove itself
    for (const Entry& e : entries)
        if (e.freer && e.freer()) return true;
    return false;
}

}  // namespace engine
