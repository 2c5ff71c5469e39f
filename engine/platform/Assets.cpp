/*
 * Resolves the data folder once and builds file paths from it: Path calls Directory, whose first
 * call hands the environment variable and the executable's folder to Find.
 */
#include "engine/platform/Assets.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::string Assets::Find(const char* override, const fs::path& executableFolder) {
    std::error_code ec;
    if (override && *override) {
        // A non-empty override that is no folder throws instead of falling back to the candidates;
        // passing ec keeps is_directory itself from throwing.
        if (!fs::is_directory(override, ec))
            throw std::runtime_error(std::string("CARCHASE_ASSETS_DIR names no folder: ") + override);
        return override;
    }
    const fs::path candidates[] = {executableFolder / "assets",
                                   executableFolder / ".." / "share" / "carchase" / "assets"};
    for (const fs::path& c : candidates)
        if (fs::is_directory(c, ec)) return c.lexically_normal().string();
    throw std::runtime_error("no assets folder: looked in " + candidates[0].lexically_normal().string() + " and " +
                             candidates[1].lexically_normal().string() + "; set CARCHASE_ASSETS_DIR to the folder");
}

fs::path Assets::ExecutableFolder() {
#ifdef __EMSCRIPTEN__
    return "/";
#else
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // When the /proc link cannot be read, the working directory stands in.
    return ec ? fs::current_path(ec) : exe.parent_path();
#endif
}

const std::string& Assets::Directory() {
    // If Find throws, the static stays uninitialised and the next call searches again.
    static const std::string folder = Find(std::getenv("CARCHASE_ASSETS_DIR"), ExecutableFolder());
    return folder;
}

std::string Assets::Path(const std::string& relative) {
    return Directory() + "/" + relative;
}

}  // namespace engine
