/*
 * Turns 0xRRGGBB literals into float colours and names the shared ones. The constants are inline,
 * so the sources that include them share one object for each colour.
 */
#pragma once
// The game's colours: flat, saturated, readable on a small screen.
#include <cstdint>

#include "engine/math/Vector.h"

namespace game::Palette {

// Each byte is divided by 255: 0xf5c542 gives about (0.96, 0.77, 0.26). Alpha comes only from the
// second argument; bits above the lower 24 are masked away, so an 0xAARRGGBB value would lose its
// alpha.
inline engine::Vector4 Rgb(uint32_t hex, float alpha = 1.0f) {
    return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f, float(hex & 0xff) / 255.0f, alpha};
}

inline const engine::Vector4 asphalt = Rgb(0x3b3f45);
inline const engine::Vector4 asphaltDesert = Rgb(0x6b625a);
inline const engine::Vector4 laneWhite = Rgb(0xf2f2ea);
inline const engine::Vector4 laneYellow = Rgb(0xf5c542);
inline const engine::Vector4 sidewalk = Rgb(0xb9b4ab);
inline const engine::Vector4 curb = Rgb(0xd9d4c8);
inline const engine::Vector4 grass = Rgb(0x6fb24f);
inline const engine::Vector4 grassDark = Rgb(0x5a9a40);
inline const engine::Vector4 sand = Rgb(0xe3c08a);
inline const engine::Vector4 sandDark = Rgb(0xcfa56c);
inline const engine::Vector4 glass = Rgb(0x2a3a4a);
inline const engine::Vector4 tyre = Rgb(0x1e1e22);
inline const engine::Vector4 rim = Rgb(0xb8bcc4);
inline const engine::Vector4 chrome = Rgb(0xd0d4da);
inline const engine::Vector4 lampRed = Rgb(0xe23b3b);
inline const engine::Vector4 lampBlue = Rgb(0x2f6cf0);
inline const engine::Vector4 headlight = Rgb(0xfff4c8);
inline const engine::Vector4 shadow = Rgb(0x000000, 0.55f);

}  // namespace game::Palette
