#pragma once
// Writes frames as the replay file's compact stream, keeping only what changed since the frame
// before. A frame like the one before (same length, size and pause, no input) costs nothing
// until a run of them ends, then one byte per 64; a frame whose length alone moved a little is
// one byte; a frame of one small mouse drag two; anything else is a flags byte and the changes.
// Pointer positions that are whole pixels (the mouse) go as the step from the last position,
// others as their exact bits.
//
//   0x00-0x3f   the length moved by (byte - 32) ticks, nothing else changed
//   0x40-0x7f   (byte - 0x3f) frames like the one before
//   0xa0-0xbf   the length moved by (byte - 0xb0) ticks and the mouse (pointer 0) moved by whole
//               pixels, x and y from -8 to 7: the next byte holds (x + 8) << 4 | (y + 8)
//   0x80|flags  1: length step (zigzag varint)  2: size (varint w, h)  4: pause flips
//               8: input changes follow (varint count, then each)
// An input change: 0x00|down key code; 0x02|down button code; 0x10|type<<2|2 if id|1 if whole
// pointer ([zigzag id] then whole steps or float bits); 0x20 stick (two floats); 0x21 text
// (varint length, bytes).
#include <cstdint>
#include <string>

#include "engine/replay/FrameStreamState.h"
#include "engine/replay/InputFrame.h"

namespace engine {

class FrameEncoder {
public:
    // The state the stream starts from (the header's size and pause, a 1/60 s frame).
    FrameEncoder(int width, int height, bool paused);

    void Add(const InputFrame& frame, std::string& out);
    // Ends a pending run of like frames (before the bytes are cut into a record).
    void Flush(std::string& out);

    static void PutVarint(uint64_t value, std::string& out);
    static uint64_t Zigzag(int64_t value) { return (uint64_t(value) << 1) ^ uint64_t(value >> 63); }

private:
    void PutCall(const InputCall& call, std::string& out);
    bool SmallDrag(const InputFrame& frame) const;

    FrameStreamState state_;
    uint32_t pendingRepeats_ = 0;
};

}  // namespace engine
