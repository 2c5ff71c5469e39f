#pragma once
// What the frame stream's steps are taken from, kept alike by the encoder and the decoder: the
// last frame's length, size and pause, and the last whole-pixel pointer position.
#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

struct FrameStreamState {
    uint32_t ticks = 40;  // a 1/60 s frame
    int width = 0;
    int height = 0;
    bool paused = false;
    Vector2 lastPointer{0.0f};
};

}  // namespace engine
