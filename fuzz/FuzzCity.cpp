// assets/city/: the city loader over a copy of the shipped city in which one file is replaced.
// The first byte picks the file ('0' city.json, '1' pieces.json, ... see kFiles), the rest is its
// new content; the seeds are made so from the shipped files (scripts/fuzz, fuzz/CMakeLists.txt).
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "game/roads/CityData.h"

namespace {
const char* const kFiles[] = {"city.json", "pieces.json", "town.txt", "suburbs.txt", "desert.txt"};
constexpr size_t kFileCount = sizeof kFiles / sizeof kFiles[0];
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    namespace fs = std::filesystem;
    static const std::string shipped = game::CityData::ShippedFolder();
    const std::string folder = fuzzing::Scratch() + "/city";
    fs::create_directories(folder);
    for (const char* file : kFiles)
        fs::copy_file(shipped + "/" + file, folder + "/" + file, fs::copy_options::overwrite_existing);
    const size_t file = static_cast<unsigned char>(data[0] - '0') % kFileCount;
    fuzzing::WriteFile(folder + "/" + kFiles[file], data + 1, size - 1);
    try {
        game::CityData::Load(folder);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
