#pragma once
// Checks a TrueType file before stb_truetype reads it. stb_truetype trusts its input (it reads
// wherever the file's offsets point, asserts on formats it does not know, recurses through
// composite glyphs without end), so a truncated or damaged font would crash the game. This walks
// every structure stb_truetype will touch to bake the interface's atlas, with bounds: the table
// directory; head, hhea, maxp, hmtx, loca and glyf; the character map it will pick (formats 0,
// 4, 6 and 12, with the binary-search fields format 4 is searched by); and every glyph outline,
// simple or composite (no cycles, a depth of at most 8, coordinates that stay 16-bit once the
// components are placed). A font that passes is safe to hand to stb_truetype.
#include <cstddef>
#include <string>

namespace engine {

class TrueTypeCheck {
public:
    // Empty when the font is fine; else what is wrong with it, in a few words.
    static std::string Problem(const unsigned char* data, std::size_t size);
};

}  // namespace engine
