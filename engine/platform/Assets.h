#pragma once
// Where the game's data files (city map, tables, templates, the font) are read from. The same
// rule serves the build tree, an installed game and the browser: the folder "assets" beside the
// executable, else "../share/carchase/assets" from it (an installed prefix); the environment
// variable CARCHASE_ASSETS_DIR names another folder instead.
#include <filesystem>
#include <string>

namespace engine {

class Assets {
public:
    // The folder, found once per process. Throws std::runtime_error naming the places looked at
    // when there is none.
    static const std::string& Directory();
    // A file or folder inside it, e.g. Path("cars.json").
    static std::string Path(const std::string& relative);

    // The lookup itself: `override` (may be null or empty) wins but must name a folder; else the
    // first existing candidate beside `executableFolder`.
    static std::string Find(const char* override, const std::filesystem::path& executableFolder);
    // The folder of the running executable ("/" in the browser, where the files are preloaded).
    static std::filesystem::path ExecutableFolder();
};

}  // namespace engine
