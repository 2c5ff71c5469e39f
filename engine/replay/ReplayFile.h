#pragma once
// The replay file: a first line naming the format, then records, each a tag byte, its length
// (4 bytes, little-endian), its bytes and a CRC-32 of tag and bytes (4 bytes):
//   'H'  the header (ReplayHeader, one line of JSON), once, first
//   'C'  a stretch of the frame stream (FrameEncoder), as many as the run took
//   'E'  how the run ended (JSON: frames, why, digests of its save and its analytics lines)
// The frame stream is the C records' bytes end to end. A recording writes a C record about
// every second, so a run that dies leaves a file that still plays up to its last whole record.
#include <cstdint>
#include <string>

#include "engine/replay/ReplayHeader.h"

namespace engine {

struct ReplayFile {
    static constexpr const char* kMagic = "carchase-replay 1\n";

    ReplayHeader header;
    std::string frames;  // the frame stream
    std::string end;     // the E record's JSON, empty when the file has none
    long records = 0;    // C records read

    // Reads and checks a whole file; throws ReplayError (one line, without the file's name).
    static ReplayFile Load(const std::string& path);
    static ReplayFile Parse(const std::string& bytes);

    // One record as it goes into the file.
    static std::string Record(char tag, const std::string& bytes);
    // The same, written straight to a file descriptor without taking memory (a crash's last
    // writes go this way). False when the descriptor took less than all of it.
    static bool WriteRecord(int fd, char tag, const char* bytes, size_t size);
    static bool WriteAll(int fd, const char* bytes, size_t size);
    static uint32_t Crc32(const char* bytes, size_t size, uint32_t crc = 0);
};

}  // namespace engine
