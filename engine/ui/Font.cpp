/*
 * Bakes two character ranges of a TrueType font into one atlas at a fixed size, then measures and
 * lays out text by scaling those baked glyphs. The constructor fills the glyph tables and line
 * metrics that everything else reads. Advance feeds MeasureLine, which drives BreakLines; FitSize
 * and Layout both break lines through it, so a size found by the first gives the same lines in the
 * second when the other arguments match.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/platform/Assets.h"
#include "engine/storage/File.h"
#include "engine/ui/TrueTypeCheck.h"

namespace engine {

namespace {
// The two ranges share one index space: ASCII takes 0 to 94 and Latin 95 to 190.
constexpr int kAsciiFirst = 32, kAsciiCount = 95;   // ' ' .. '~'
constexpr int kLatinFirst = 160, kLatinCount = 96;  // no-break space .. 'ÿ'
}  // namespace

// make_unique value-initialises this struct, which zeroes both glyph tables; the blank font
// depends on that. Giving it a constructor of its own would end the zeroing.
struct Font::Impl {
    std::vector<unsigned char> ttf;
    stbtt_packedchar ascii[kAsciiCount];
    stbtt_packedchar latin[kLatinCount];
};

// A font that cannot be used (missing, damaged, not a font) costs one error line: the default
// font is then a blank one (every glyph empty and without width), and the game runs on with no
// text instead of ending.
Font& Font::Default() {
    // Made on first use and kept. After a failure the blank font takes its place, so loading is
    // not tried again and the error is logged once.
    static std::unique_ptr<Font> font;
    if (!font) {
        try {
            font = std::make_unique<Font>(Assets::Path(kDefaultFile));
        } catch (const std::exception& e) {
            Debug::LogError(std::string(e.what()) + "; the game goes on without text");
            font = std::make_unique<Font>(std::string());
        }
    }
    return *font;
}

// An empty path gives the blank font. Any other is read whole (no more than a font can need),
// checked by TrueTypeCheck, and only then handed to stb_truetype, which trusts what it reads.
Font::Font(const std::string& path) : impl_(std::make_unique<Impl>()) {
    // Allocated before the early return, so the blank font also has an atlas of full size.
    atlas_.assign(size_t(atlasWidth_) * size_t(atlasHeight_), 0);
    if (path.empty()) return;  // all glyphs zero: nothing drawn, no width
    std::optional<std::string> bytes;
    try {
        bytes = File::ReadAllText(path);
    } catch (const FileError& e) {
        throw std::runtime_error(std::string("Font : ") + e.what());
    }
    if (!bytes) throw std::runtime_error("Font : there is no font at " + path);
    impl_->ttf.assign(bytes->begin(), bytes->end());
    if (const std::string problem = TrueTypeCheck::Problem(impl_->ttf.data(), impl_->ttf.size()); !problem.empty())
        throw std::runtime_error("Font : " + path + " cannot be used: " + problem);

    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, impl_->ttf.data(), stbtt_GetFontOffsetForIndex(impl_->ttf.data(), 0)))
        throw std::runtime_error("Font : " + path + " is not a TrueType font");
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Scales font units so that ascent minus descent spans kBakeSize pixels. Descent is normally
    // negative: with ascent 800, descent -200 and gap 100, a line is 1.1 times kBakeSize high.
    float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    ascent_ = float(ascent) * scale;
    descent_ = float(descent) * scale;
    lineHeight_ = float(ascent - descent + gap) * scale;

    stbtt_pack_context pc;
    // Stride 0 means tightly packed rows; the padding of 2 pixels keeps neighbouring glyphs apart
    // when the atlas is sampled with filtering.
    if (!stbtt_PackBegin(&pc, atlas_.data(), atlasWidth_, atlasHeight_, 0, 2, nullptr))
        throw std::runtime_error("Font : cannot start the atlas");
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = kBakeSize;
    ranges[0].first_unicode_codepoint_in_range = kAsciiFirst;
    ranges[0].num_chars = kAsciiCount;
    ranges[0].chardata_for_range = impl_->ascii;
    ranges[1].font_size = kBakeSize;
    ranges[1].first_unicode_codepoint_in_range = kLatinFirst;
    ranges[1].num_chars = kLatinCount;
    ranges[1].chardata_for_range = impl_->latin;
    int ok = stbtt_PackFontRanges(&pc, impl_->ttf.data(), 0, ranges, 2);
    // Ends the packing before the result is tested, so its working memory is freed even when the
    // next line throws.
    stbtt_PackEnd(&pc);
    if (!ok) throw std::runtime_error("Font : the glyphs of " + path + " do not fit the atlas");
}

Font::~Font() = default;

// Turns UTF-8 into code points. The lead byte gives the length and the top bits, and each
// following byte adds six: C3 A9 gives 3, then 3 * 64 + 41 = 233. A byte that cannot lead a
// sequence becomes '?' and uses up one byte; a sequence cut off by the end of the string becomes
// one '?' and ends the decoding.
std::vector<unsigned> Font::DecodeUtf8(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned cp = '?';
        size_t n = 1;
        if (c < 0x80)
            cp = c;
        else if ((c & 0xE0) == 0xC0)
            cp = c & 0x1F, n = 2;
        else if ((c & 0xF0) == 0xE0)
            cp = c & 0x0F, n = 3;
        else if ((c & 0xF8) == 0xF0)
            cp = c & 0x07, n = 4;
        if (n > 1) {
            if (i + n > s.size()) {
                out.push_back('?');
                break;
            }
            for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Gives the shared index, or -1 for a character that was not baked. Code point 233 gives 95 + 233
// - 160 = 168.
int Font::GlyphIndex(unsigned cp) const {
    if (cp >= unsigned(kAsciiFirst) && cp < unsigned(kAsciiFirst + kAsciiCount)) return int(cp) - kAsciiFirst;
    if (cp >= unsigned(kLatinFirst) && cp < unsigned(kLatinFirst + kLatinCount))
        return kAsciiCount + int(cp) - kLatinFirst;
    return -1;
}

float Font::Advance(unsigned cp, float size) const {
    int g = GlyphIndex(cp);
    // '?' lies in the ASCII range, so the fallback always has an index. Layout makes the same
    // substitution, which keeps measured and drawn widths in step.
    if (g < 0) g = GlyphIndex('?');
    const stbtt_packedchar& pc = g < kAsciiCount ? impl_->ascii[g] : impl_->latin[g - kAsciiCount];
    return pc.xadvance * size / kBakeSize;
}

float Font::MeasureLine(const std::string& utf8, float size) const {
    float w = 0.0f;
    for (unsigned cp : DecodeUtf8(utf8))
        if (cp != '\n') w += Advance(cp, size);
    return w;
}

// Splits at newlines, then fills each line with as many words as fit. An empty paragraph still
// yields a line, so the result has at least one, and callers rely on that when they subtract 1
// from the count. A width of zero or less turns wrapping off.
std::vector<std::string> Font::BreakLines(const std::string& utf8, float size, float width, bool wrap) const {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = utf8.find('\n', start);
        std::string para = utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!wrap || width <= 0.0f || MeasureLine(para, size) <= width) {
            lines.push_back(para);
        } else {
            std::string line;
            size_t pos = 0;
            while (pos <= para.size()) {
                size_t sp = para.find(' ', pos);
                std::string word = para.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
                std::string trial = line.empty() ? word : line + " " + word;
                // The test for an empty line lets a word wider than the box stand alone instead of
                // being split.
                if (!line.empty() && MeasureLine(trial, size) > width) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = trial;
                }
                if (sp == std::string::npos) break;
                pos = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Finds a size between `base` and `most` at which the text fits the rectangle. It returns `base`
// when even that does not fit, so the caller may still get text that overflows.
float Font::FitSize(const std::string& utf8, float base, float most, const UiRect& rect, bool wrap,
                    float lineSpacing) const {
    const float slack = 0.5f;  // canvas units: a text laid out to its box's exact size still fits
    auto fits = [&](float size) {
        const std::vector<std::string> lines = BreakLines(utf8, size, rect.width, wrap);
        const float k = size / kBakeSize;
        // Only the gaps between lines use the line height; the block adds one ascent-to-descent
        // span, as Layout does.
        const float blockH = lineHeight_ * k * lineSpacing * float(lines.size() - 1) + (ascent_ - descent_) * k;
        if (blockH > rect.height + slack) return false;
        // Needed even with wrapping, because BreakLines leaves an overlong word whole.
        for (const std::string& line : lines)
            if (MeasureLine(line, size) > rect.width + slack) return false;
        return true;
    };
    // Written as a negation so that a NaN in either size also returns `base`.
    if (!(most > base) || base <= 0.0f) return base;
    if (fits(most)) return most;
    if (!fits(base)) return base;
    // Wrapping makes the fit step rather than slide with the size, so halve towards the largest
    // size known to fit; a few rounds land within a hundredth of the range.
    float lo = base, hi = most;
    // `lo` has passed the test and `hi` has failed it throughout, so returning `lo` gives a size
    // that was checked. From 20 to 60, seven halvings leave a gap of 40 / 128, about 0.31.
    for (int i = 0; i < 7; ++i) {
        const float mid = 0.5f * (lo + hi);
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

std::vector<GlyphQuad> Font::Layout(const std::string& utf8, float size, const UiRect& rect, TextAnchor anchor,
                                    bool wrap, float lineSpacing) const {
    std::vector<GlyphQuad> out;
    if (size <= 0.0f) return out;
    std::vector<std::string> lines = BreakLines(utf8, size, rect.width, wrap);
    const float k = size / kBakeSize;
    const float lineH = lineHeight_ * k * lineSpacing;
    const float blockH = lineH * float(lines.size() - 1) + (ascent_ - descent_) * k;
    // Reads the anchor as a cell of a 3 by 3 grid, row by row from the top left: 5 gives column 2
    // and row 1, the middle right.
    int col = int(anchor) % 3, row = int(anchor) / 3;
    // Top of the block (y up).
    float top = row == 0 ? rect.y + rect.height : row == 1 ? rect.y + (rect.height + blockH) * 0.5f : rect.y + blockH;
    for (size_t li = 0; li < lines.size(); ++li) {
        float w = MeasureLine(lines[li], size);
        float x = col == 0 ? rect.x : col == 1 ? rect.x + (rect.width - w) * 0.5f : rect.x + rect.width - w;
        float baseline = top - ascent_ * k - lineH * float(li);
        float penX = 0.0f, penY = 0.0f;  // at bake size, y down as stb_truetype counts
        for (unsigned cp : DecodeUtf8(lines[li])) {
            int g = GlyphIndex(cp);
            if (g < 0) g = GlyphIndex('?');
            const stbtt_packedchar* chars = g < kAsciiCount ? impl_->ascii : impl_->latin;
            int idx = g < kAsciiCount ? g : g - kAsciiCount;
            stbtt_aligned_quad q;
            // Moves penX on by the glyph's advance, in bake pixels; the multiplication by k comes
            // later. The final 0 leaves positions unrounded.
            stbtt_GetPackedQuad(chars, atlasWidth_, atlasHeight_, idx, &penX, &penY, &q, 0);
            // Glyphs without area, such as those of the blank font, get no quad, though the pen
            // has already moved past them.
            if (q.x1 > q.x0 && q.y1 > q.y0) {
                GlyphQuad gq;
                // Flips y: the quad's y1 is its lower edge, so it goes to `lo` together with t1.
                // With k = 0.5, baseline 100, y0 = -30 and y1 = 4, the glyph spans 98 to 115.
                gq.lo = {x + q.x0 * k, baseline - q.y1 * k};
                gq.hi = {x + q.x1 * k, baseline - q.y0 * k};
                gq.uvLo = {q.s0, q.t1};
                gq.uvHi = {q.s1, q.t0};
                out.push_back(gq);
            }
        }
    }
    return out;
}

}  // namespace engine
