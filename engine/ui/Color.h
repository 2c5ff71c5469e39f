#pragma once
// Colours of the interface: red, green, blue and alpha, each 0..1.
#include "engine/math/Vector.h"

namespace engine {

using Color = glm::vec4;

namespace Colors {
inline const Color white{1, 1, 1, 1};
inline const Color black{0, 0, 0, 1};
inline const Color clear{0, 0, 0, 0};
// 0xRRGGBB with an alpha.
inline Color Hex(unsigned rgb, float alpha = 1.0f) {
    return Color(float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
                 alpha);
}
}  // namespace Colors

}  // namespace engine
