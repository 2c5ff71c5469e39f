#include "engine/storage/DataFolder.h"

#include <cstdlib>

namespace engine {

namespace {
std::string& Current() {
    static std::string path;
    return path;
}
}  // namespace

std::string DataFolder::DefaultPath() {
    // A relative XDG_DATA_HOME is to be ignored (the XDG rule): it would follow the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/carchase";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/carchase";
    return "carchase-data";
}

const std::string& DataFolder::Path() {
    if (Current().empty()) Current() = DefaultPath();
    return Current();
}

void DataFolder::SetPath(const std::string& path) {
    Current() = path;
}

}  // namespace engine
