#pragma once
// What makes this build play a run the way it does: the executable itself and the data it reads
// (assets/). A replay names the identity of the build that recorded it, and another build
// refuses it, since a changed tunable or line of code would take the same hands somewhere else.
#include <cstdint>
#include <string>

namespace engine {

class BuildIdentity {
public:
    // "exe 0123456789abcdef assets fedcba9876543210", worked out once per process. The exe part
    // digests the build id the linker stamped into the executable (a hash of all it linked), so
    // it costs nothing at start; an executable without one is read whole (some 80 MB, a tenth
    // of a second).
    static const std::string& Get();
    // 64-bit FNV-1a, the digest the replay keeps of files.
    static uint64_t Hash(const char* bytes, size_t size, uint64_t hash = 0xcbf29ce484222325ULL);
    static std::string Hex(uint64_t value);
};

}  // namespace engine
