#pragma once
// The per-user writable folder the save, the settings, the log and the analytics live in:
// --data-dir, else $XDG_DATA_HOME/carchase, else ~/.local/share/carchase. Process-wide: one game
// plays with one folder at a time (the application sets it as it starts; Application's
// persistentDataPath reads it here).
#include <string>

namespace engine {

class DataFolder {
public:
    // The folder in force; the default one until SetPath.
    static const std::string& Path();
    static void SetPath(const std::string& path);
    static std::string DefaultPath();
};

}  // namespace engine
