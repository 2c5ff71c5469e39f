/*
 * Keeps one unsaved record and its folder in a function-local static that outlives any scene;
 * SaveFailed fills it, and Saved empties it for the same folder.
 */
#include "game/save/LiveRecord.h"

namespace game {

namespace {
struct Kept {
    std::string folder;
    std::optional<UserData> record;
};
Kept& TheKept() {
    static Kept kept;
    return kept;
}
}  // namespace

std::optional<UserData> LiveRecord::Unsaved(const std::string& folder) {
    const Kept& k = TheKept();
    return k.folder == folder ? k.record : std::nullopt;
}

bool LiveRecord::SaveFailed(const std::string& folder, const UserData& record) {
    Kept& k = TheKept();
    // Must be worked out before the assignments below, which would make it false every time.
    const bool first = k.folder != folder || !k.record;
    k.folder = folder;
    k.record = record;
    return first;
}

void LiveRecord::Saved(const std::string& folder) {
    Kept& k = TheKept();
    if (k.folder == folder) k.record.reset();
}

void LiveRecord::Reset() {
    TheKept() = Kept();
}

}  // namespace game
