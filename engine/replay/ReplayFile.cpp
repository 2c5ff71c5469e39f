/*
 * Wraps the replay's parts in records and reads them back. A file is one format line, then an H
 * record, C records whose data join into one frame stream, and an E record if the run was closed.
 * Record builds a record in memory, while WriteRecord sends the same bytes straight to a
 * descriptor without allocating. Parse checks bounds and checksum before it uses a record's data,
 * and throws ReplayError at the first thing out of place.
 */
#include "engine/replay/ReplayFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/replay/ReplayError.h"

namespace engine {

namespace {
// The usual reflected CRC-32 table, a byte's eight shifts worked out ahead: 128 shifts down to 1
// in seven, and the eighth gives 0xedb88320.
constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kTable = MakeTable();

// Lowest byte first: 300 is stored as 2c 01 00 00.
void PutU32(uint32_t v, char* out) {
    for (int i = 0; i < 4; ++i) out[i] = char((v >> (8 * i)) & 0xff);
}
uint32_t GetU32(const std::string& s, size_t at) {
    uint32_t v = 0;
    // Without the uint8_t cast a byte above 0x7f could widen as a negative number and set the
    // higher bits.
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(s[at + size_t(i)])) << (8 * i);
    return v;
}
constexpr size_t kMaxRecord = 64u * 1024u * 1024u;
}  // namespace

uint32_t ReplayFile::Crc32(const char* bytes, size_t size, uint32_t crc) {
    // Inverting on the way in and out lets calls chain: passing the tag's result as `crc` gives
    // the checksum of the tag followed by the data.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = kTable[(crc ^ uint8_t(bytes[i])) & 0xff] ^ (crc >> 8);
    return ~crc;
}

std::string ReplayFile::Record(char tag, const std::string& bytes) {
    std::string out;
    // 9 is the framing: one tag byte, four of size and four of checksum. The checksum covers the
    // tag and data, not the size.
    out.reserve(bytes.size() + 9);
    char head[5] = {tag};
    PutU32(uint32_t(bytes.size()), head + 1);
    out.append(head, 5);
    out += bytes;
    char tail[4];
    PutU32(Crc32(bytes.data(), bytes.size(), Crc32(&tag, 1)), tail);
    out.append(tail, 4);
    return out;
}

// Goes on after a short write and after a signal; a write of 0 bytes counts as failure so the loop
// cannot spin. A size of 0 succeeds without a call.
bool ReplayFile::WriteAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= size_t(n);
    }
    return true;
}

bool ReplayFile::WriteRecord(int fd, char tag, const char* bytes, size_t size) {
    char head[5] = {tag};
    PutU32(uint32_t(size), head + 1);
    char tail[4];
    PutU32(Crc32(bytes, size, Crc32(&tag, 1)), tail);
    return WriteAll(fd, head, 5) && WriteAll(fd, bytes, size) && WriteAll(fd, tail, 4);
}

ReplayFile ReplayFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReplayError(std::string("it cannot be read (") + std::strerror(errno) + ")");
    std::ostringstream text;
    // An empty file leaves the text empty, which Parse then refuses as no replay.
    text << in.rdbuf();
    if (in.bad()) throw ReplayError("it cannot be read");
    return Parse(text.str());
}

ReplayFile ReplayFile::Parse(const std::string& bytes) {
    static const std::string family = "carchase-replay ";
    if (bytes.compare(0, family.size(), family) != 0) throw ReplayError("it is not a replay of this game");
    const size_t eol = bytes.find('\n');
    // The family name matched, so this is a replay of another format; the message shows up to 8
    // characters of it, 24 less the name's 16.
    if (eol == std::string::npos || bytes.compare(0, eol + 1, kMagic) != 0)
        throw ReplayError("it is a replay in format " +
                          bytes.substr(family.size(), std::min<size_t>(eol, 24) - family.size()) +
                          ", and this build reads format 1");
    ReplayFile file;
    bool sawHeader = false;
    size_t at = eol + 1;
    while (at < bytes.size()) {
        if (!file.end.empty()) throw ReplayError("it is damaged (bytes after its closing record)");
        // 9 bytes are the smallest record, so this also keeps the size field readable and the
        // subtraction below from wrapping.
        if (bytes.size() - at < 9) throw ReplayError("it is damaged (it breaks off inside a record)");
        const char tag = bytes[at];
        const size_t size = GetU32(bytes, at + 1);
        if (size > kMaxRecord || size > bytes.size() - at - 9)
            throw ReplayError("it is damaged (it breaks off inside a record)");
        const char* data = bytes.data() + at + 5;
        // Records are numbered from 1 with the header as the first, so damage in the first C
        // record is reported as record 2.
        if (Crc32(data, size, Crc32(&tag, 1)) != GetU32(bytes, at + 5 + size))
            throw ReplayError("it is damaged (record " + std::to_string(file.records + (sawHeader ? 2 : 1)) +
                              " does not match its checksum)");
        if (!sawHeader && tag != 'H') throw ReplayError("it is damaged (it does not begin with its header)");
        if (tag == 'H') {
            if (sawHeader) throw ReplayError("it is damaged (a second header)");
            file.header = ReplayHeader::FromJson(std::string(data, size));
            sawHeader = true;
        } else if (tag == 'C') {
            file.frames.append(data, size);
            ++file.records;
        } else if (tag == 'E') {
            file.end.assign(data, size);
            // A non-empty `end` is the sign that the closing record was seen, both for the check
            // above and for InputReplay.
            if (file.end.empty()) file.end = "{}";
        } else {
            throw ReplayError("it is damaged (a record of a kind no recording writes)");
        }
        at += size + 9;
    }
    // A missing E record is accepted: `end` stays empty, and InputReplay reports that there is
    // nothing to compare with.
    if (!sawHeader) throw ReplayError("it is damaged (it has no header)");
    return file;
}

}  // namespace engine
