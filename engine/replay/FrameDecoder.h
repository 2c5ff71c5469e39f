#pragma once
// Reads the frames back from the stream FrameEncoder wrote (the layout is described there). A
// stream that breaks off or holds a byte no encoder writes throws ReplayError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/replay/FrameStreamState.h"
#include "engine/replay/InputFrame.h"

namespace engine {

class FrameDecoder {
public:
    FrameDecoder(std::string_view stream, int width, int height, bool paused);

    // The next frame; false at the end of the stream.
    bool Next(InputFrame& frame);

private:
    uint8_t Byte();
    uint64_t Varint();
    int64_t SignedVarint();
    float Float();
    InputCall Call();
    [[noreturn]] void Damaged(const char* what) const;

    std::string_view stream_;
    size_t at_ = 0;
    FrameStreamState state_;
    uint32_t repeats_ = 0;
};

}  // namespace engine
