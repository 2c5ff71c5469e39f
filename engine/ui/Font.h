#pragma once
// The interface's font: DejaVu Sans (the subset shipped in assets/fonts) baked once into a one-channel atlas with
// stb_truetype (printable ASCII and Latin-1), and the text layout built on it: lines broken at '\n' and, when wrapping,
// at spaces that would overflow the width; nine alignments.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct GlyphQuad {
    Vector2 lo, hi;      // own space of the text element, canvas units
    Vector2 uvLo, uvHi;  // atlas coordinates
};

class Font {
public:
    static constexpr const char* kDefaultFile = "fonts/DejaVuSans.ttf";  // in the assets folder
    static constexpr float kBakeSize = 64.0f;                            // pixel height the atlas is baked at

    // The shared default font, loaded on first use; throws when the file cannot be read.
    static Font& Default();
    // Loads and bakes a TrueType file; throws std::runtime_error with the reason on failure.
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    const std::vector<unsigned char>& atlas() const { return atlas_; }

    // Width of one line of text at `size` canvas units.
    float MeasureLine(const std::string& utf8, float size) const;
    float LineHeight(float size) const { return lineHeight_ * size / kBakeSize; }
    // Lays `utf8` out inside `rect` (the element's own rectangle).
    std::vector<GlyphQuad> Layout(const std::string& utf8, float size, const UiRect& rect, TextAnchor anchor, bool wrap,
                                  float lineSpacing = 1.0f) const;
    // The largest size from `base` up to `most` at which `utf8` still fits inside `rect` as Layout
    // would draw it (no line wider, the block no taller); `base` when it does not fit even there,
    // so a text made larger never spills where it did not before.
    float FitSize(const std::string& utf8, float base, float most, const UiRect& rect, bool wrap,
                  float lineSpacing = 1.0f) const;
    // Splits into the lines Layout would draw.
    std::vector<std::string> BreakLines(const std::string& utf8, float size, float width, bool wrap) const;

    static std::vector<unsigned> DecodeUtf8(const std::string& utf8);

private:
    struct Impl;
    int GlyphIndex(unsigned codepoint) const;  // -1 when not baked
    float Advance(unsigned codepoint, float size) const;

    std::unique_ptr<Impl> impl_;
    std::vector<unsigned char> atlas_;
    int atlasWidth_ = 1024;
    int atlasHeight_ = 1024;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;  // at kBakeSize
};

}  // namespace engine
