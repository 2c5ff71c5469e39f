/*
 * Builds one string from two digests, one of the program and one of the assets folder, and keeps
 * it for the life of the process. The program's part comes from its build id note if it has one,
 * else from the bytes of the executable. The assets' part chains every file's relative name and
 * contents into a single running hash, so the order of the files matters. A change to the hashing
 * here changes the identity even when program and data are the same.
 */
#include "engine/replay/BuildIdentity.h"

#ifndef __EMSCRIPTEN__
#include <link.h>
#endif

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/platform/Assets.h"

namespace engine {

namespace {
// The executable is large; a word at a time keeps it quick.
uint64_t HashFile(const std::string& path, uint64_t hash) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened leaves the hash as it was.
    if (!in) return hash;
    std::vector<char> buffer(1 << 20);
    while (in) {
        in.read(buffer.data(), std::streamsize(buffer.size()));
        // The last read usually falls short and sets the fail state, but gcount still tells how
        // many bytes arrived.
        const size_t n = size_t(in.gcount());
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t word = 0;
            // Put together lowest byte first, so the value does not depend on the machine's byte
            // order.
            for (int k = 0; k < 8; ++k) word |= uint64_t(uint8_t(buffer[i + size_t(k)])) << (8 * k);
            hash = (hash ^ word) * 0x9e3779b97f4a7c15ULL;
            // Multiplying carries changes only upwards; this brings the high bits back down to the
            // low ones.
            hash ^= hash >> 29;
        }
        // What does not fill a word goes byte by byte: 20 bytes are two words and a tail of 4. The
        // buffer's size is a multiple of 8, so full reads leave no tail.
        hash = BuildIdentity::Hash(buffer.data() + i, n - i, hash);
    }
    return hash;
}

#ifndef __EMSCRIPTEN__
// The GNU build id note of the running program (not of a library it loaded), digested; 0 when
// it has none.
int FindBuildId(dl_phdr_info* info, size_t, void* out) {
    if (info->dlpi_name && info->dlpi_name[0]) return 0;  // the program itself comes first, unnamed
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const char* at = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
        const char* end = at + ph.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof note);
            const char* name = at + sizeof note;
            // Name and descriptor are padded to 4 bytes: a length of 5 takes up 8, one of 4 stays
            // 4.
            const char* desc = name + ((note.n_namesz + 3) & ~3u);
            if (desc + note.n_descsz > end) break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 &&
                note.n_descsz > 0) {
                *static_cast<uint64_t*>(out) = BuildIdentity::Hash(desc, note.n_descsz);
                return 1;
            }
            at = desc + ((note.n_descsz + 3) & ~3u);
        }
    }
    // Any value but 0 ends the walk, so the libraries are not looked at.
    return 1;
}
#endif

uint64_t HashAssets() {
    uint64_t hash = 0xcbf29ce484222325ULL;
    std::error_code ec;
    const std::string root = Assets::Directory();
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory order is unspecified; without sorting, the same files could give different
    // digests.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        const std::string name = std::filesystem::relative(f, root, ec).generic_string();
        hash = BuildIdentity::Hash(name.data(), name.size(), hash);
        hash = HashFile(f.string(), hash);
    }
    return hash;
}
}  // namespace

uint64_t BuildIdentity::Hash(const char* bytes, size_t size, uint64_t hash) {
    // The cast keeps bytes above 127 from being sign-extended over the upper bits. Passing an
    // earlier result as `hash` continues it, as if the pieces were one block.
    for (size_t i = 0; i < size; ++i) hash = (hash ^ uint8_t(bytes[i])) * 0x100000001b3ULL;
    return hash;
}

std::string BuildIdentity::Hex(uint64_t value) {
    static const char* digits = "0123456789abcdef";
    std::string s(16, '0');
    // Filled from the right, a digit per 4 bits, so leading zeros stay: 0x1f ends in "1f" after
    // fourteen zeros.
    for (int i = 15; i >= 0; --i, value >>= 4) s[size_t(i)] = digits[value & 15];
    return s;
}

const std::string& BuildIdentity::Get() {
    static const std::string identity = [] {
#ifdef __EMSCRIPTEN__
        // The page has no file of its own to read: the compiler's stamp stands in for it.
        const std::string stamp = std::string(__DATE__ " " __TIME__);
        const uint64_t exe = Hash(stamp.data(), stamp.size());
#else
        uint64_t exe = 0;
        dl_iterate_phdr(FindBuildId, &exe);
        if (exe == 0) exe = HashFile("/proc/self/exe", 0xcbf29ce484222325ULL);
#endif
        uint64_t assets = 0;
        try {
            assets = HashAssets();
        } catch (const std::exception&) {
            // No assets folder: the game cannot start either, and says so itself.
        }
        return "exe " + Hex(exe) + " assets " + Hex(assets);
    }();
    return identity;
}

}  // namespace engine
