#pragma once
// Where a collected frame goes: the OpenGL backend draws it; the null backend (headless runs,
// benchmarks) drops it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderList.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const FrameData& frame, int width, int height) = 0;
    // RGBA rows bottom-up of the frame just drawn; false when there are no pixels.
    virtual bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) = 0;
    virtual std::string Describe() const = 0;
};

class NullRenderBackend : public RenderBackend {
public:
    void Draw(const FrameData&, int, int) override { ++frames; }
    bool ReadPixels(int, int, std::vector<uint8_t>&) override { return false; }
    std::string Describe() const override { return "null"; }
    long frames = 0;
};

}  // namespace engine
