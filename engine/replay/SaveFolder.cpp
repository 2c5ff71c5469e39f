/*
 * Reads the kept files of a data folder into a map, writes such a map back, and makes digests for
 * comparing two runs. Read and Write use the same relative paths with forward slashes, so a map
 * read from one folder can be laid out in another. The analytics file is handled apart from the
 * map: EventsSize gives the offset where a run starts, and EventsDigest takes that offset later.
 */
#include "engine/replay/SaveFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/replay/BuildIdentity.h"
#include "engine/log/Debug.h"
#include "engine/storage/File.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr uintmax_t kLargest = 1u << 20;
std::string EventsPath(const std::string& folder) {
    return folder + "/analytics/events.jsonl";
}
// Judges by the first part of the path: "analytics/events.jsonl" is dropped, "saves/analytics" is
// kept. The log is matched by prefix, so "carchase.log.1" goes too.
bool Kept(const std::string& path) {
    const std::string top = path.substr(0, path.find('/'));
    return top != "analytics" && top != "replays" && top.rfind("carchase.log", 0) != 0;
}
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

SaveFolder::Files SaveFolder::Read(const std::string& folder) {
    Files files;
    std::error_code ec;
    // A missing folder sets ec at once and gives an empty map. A failed step ends the walk with
    // the files read so far.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // is_regular_file follows links, so a link to a file needs the second test to be skipped.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        const std::string path = fs::relative(it->path(), folder, ec).generic_string();
        if (ec || !Kept(path)) continue;
        // A file of exactly 1048576 bytes is still kept. A size that cannot be read comes back as
        // the largest value, so that file is left out as well.
        if (it->file_size(ec) > kLargest) {
            Debug::LogWarning("SaveFolder : " + path + " is larger than 1 MB and is left out of the replay");
            continue;
        }
        files[path] = ReadBytes(it->path());
    }
    return files;
}

void SaveFolder::Write(const std::string& folder, const Files& files) {
    for (const auto& [path, content] : files) {
        const fs::path target = fs::path(folder) / path;
        std::error_code ec;
        // An error here is not reported; the write that follows fails instead.
        fs::create_directories(target.parent_path(), ec);
        File::WriteAllText(target.string(), content);
    }
}

bool SaveFolder::IsEmpty(const std::string& folder) {
    std::error_code ec;
    if (!fs::exists(folder, ec)) return true;
    // A path that names a plain file counts as not empty, so Prepare refuses it.
    return fs::is_directory(folder, ec) && fs::is_empty(folder, ec);
}

std::string SaveFolder::Digest(const Files& files) {
    uint64_t hash = BuildIdentity::Hash(nullptr, 0);
    // The map is sorted by path, so the digest does not depend on the order the disk lists files
    // in. The zero after each path keeps "ab" with content "c" apart from "a" with "bc".
    for (const auto& [path, content] : files) {
        hash = BuildIdentity::Hash(path.data(), path.size() + 1, hash);  // with its terminating zero
        hash = BuildIdentity::Hash(content.data(), content.size(), hash);
    }
    return BuildIdentity::Hex(hash);
}

uint64_t SaveFolder::EventsSize(const std::string& folder) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(EventsPath(folder), ec);
    return ec ? 0 : uint64_t(size);
}

std::string SaveFolder::EventsDigest(const std::string& folder, uint64_t from) {
    const std::string text = ReadBytes(EventsPath(folder));
    // With from at 100 and 250 bytes in the file, the last 150 are hashed; with from at 300, all
    // 250 are.
    const std::string own = from <= text.size() ? text.substr(size_t(from)) : text;  // shorter: it was rotated
    return BuildIdentity::Hex(BuildIdentity::Hash(own.data(), own.size()));
}

}  // namespace engine
