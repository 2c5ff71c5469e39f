// assets/city/: the city loader over a copy of the shipped city in which one file is replaced.
// The first byte picks the file (see kFiles), the rest is its new content; scripts/fuzz makes
// the seeds the same way from the shipped files.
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
    fuzzing::WriteFile(folder + "/" + kFiles[data[0] % kFileCount], data + 1, size - 1);
    try {
        game::CityData::Load(folder);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
