#pragma once
// The part of the data folder a run starts from and ends with: the save record, the preferences
// and whatever else the game keeps there, apart from its log, its analytics lines and the
// replays. A replay carries these files at its start, and a digest of them at its end.
#include <cstdint>
#include <map>
#include <string>

namespace engine {

class SaveFolder {
public:
    using Files = std::map<std::string, std::string>;  // path in the folder -> content

    // Files larger than 1 MB are left out (and said so): no save is that big.
    static Files Read(const std::string& folder);
    // Writes each file (making its folders); throws FileError when one cannot be written.
    static void Write(const std::string& folder, const Files& files);
    // True when the folder is missing or holds nothing.
    static bool IsEmpty(const std::string& folder);
    static std::string Digest(const Files& files);

    // The analytics lines appended since `from` bytes (a run's own), and their digest.
    static uint64_t EventsSize(const std::string& folder);
    static std::string EventsDigest(const std::string& folder, uint64_t from);
};

}  // namespace engine
