/*
 * Walks a TrueType font held in memory and returns the first problem found as a short phrase, or
 * an empty string. Problem wraps the bytes in a Checker, whose Run goes from the outside in: table
 * directory, header fields, character map, then glyph after glyph. The order matters, because
 * later steps read through table offsets, glyphs_, longFormat_ and map_ that earlier steps have
 * set and bounded. The glyph checks share bounds_ and heights_, which remember finished glyphs,
 * reveal circles and supply the numbers for composites built from other glyphs.
 */
#include "engine/ui/TrueTypeCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

constexpr int kMaxDepth = 8;             // composite glyphs within composite glyphs
constexpr double kMaxCoordinate = 32767;  // stb_truetype keeps outline points as 16-bit integers

// Reads big-endian numbers from the file; every read is bounds-checked by its caller.
struct Bytes {
    const unsigned char* data;
    std::size_t size;
    // Written as a subtraction so a huge length cannot wrap round. With 100 bytes, at 90 and
    // length 10 pass and length 11 fails; testing at first keeps size - at from going below zero.
    bool Has(std::uint64_t at, std::uint64_t length) const { return at <= size && length <= size - at; }
    std::uint32_t U8(std::uint64_t at) const { return data[at]; }
    std::uint32_t U16(std::uint64_t at) const { return (std::uint32_t(data[at]) << 8) | data[at + 1]; }
    // The cast to 16 bits brings the sign back: 0xFFFE reads as -2.
    std::int32_t S16(std::uint64_t at) const { return std::int16_t(U16(at)); }
    std::uint32_t U32(std::uint64_t at) const { return (U16(at) << 16) | U16(at + 2); }
};

// found tells a table that is absent from one that is listed with length 0.
struct Table {
    std::uint64_t offset = 0, length = 0;
    bool found = false;
};

class Checker {
public:
    explicit Checker(Bytes b) : b_(b) {}

    std::string Run() {
        if (!b_.Has(0, 12)) return "too short for a font";
        const std::uint32_t version = b_.U32(0);
        if (version != 0x00010000u && version != 0x74727565u)  // TrueType outlines only ('true')
            return "not a TrueType font (a collection or CFF outlines)";
        const std::uint32_t tables = b_.U16(4);
        // 12 header bytes, then 16 per table: 10 tables need 172 bytes. The ull suffix keeps the
        // product in 64 bits.
        if (!b_.Has(12, 16ull * tables)) return "the table directory runs past the end";
        // stb_truetype takes the first table of each name.
        for (std::uint32_t i = 0; i < tables; ++i) {
            const std::uint64_t r = 12 + 16ull * i;
            Table t{b_.U32(r + 8), b_.U32(r + 12), true};
            // This holds for tables the checker has no use for too. Later steps can then compare
            // against a table's own length and know that the bytes are in the file.
            if (!b_.Has(t.offset, t.length)) return "a table runs past the end of the file";
            const std::uint32_t tag = b_.U32(r);
            for (auto& [name, slot] : {std::pair{"cmap", &cmap_}, std::pair{"loca", &loca_}, std::pair{"head", &head_},
                                       std::pair{"glyf", &glyf_}, std::pair{"hhea", &hhea_},
                                       std::pair{"hmtx", &hmtx_}, std::pair{"maxp", &maxp_}})
                if (!slot->found && tag == Tag(name)) *slot = t;
        }
        for (const Table* t : {&cmap_, &loca_, &head_, &glyf_, &hhea_, &hmtx_, &maxp_})
            if (!t->found) return "a table it needs is missing (cmap, glyf, head, hhea, hmtx, loca, maxp)";
        // The lengths cover the furthest header fields read below, such as the 2 bytes at hhea +
        // 34 and at maxp + 4.
        if (head_.length < 54 || hhea_.length < 36 || maxp_.length < 6) return "a header table is too short";
        const std::uint64_t head = head_.offset, hhea = hhea_.offset;
        const std::uint32_t unitsPerEm = b_.U16(head + 18);
        if (unitsPerEm < 16 || unitsPerEm > 16384) return "its units per em are out of range";
        const std::int32_t ascent = b_.S16(hhea + 4), descent = b_.S16(hhea + 6);
        if (ascent - descent < 16) return "its line height is too small";
        // An ascent of 900 and a descent of -200 give 1100. CheckGlyph measures glyph boxes
        // against this, so it must be set before the glyph loop.
        lineHeight_ = ascent - descent;
        longFormat_ = b_.U16(head + 50);
        if (longFormat_ > 1) return "its glyph index format is unknown";
        glyphs_ = b_.U16(maxp_.offset + 4);
        if (glyphs_ == 0) return "it has no glyphs";
        const std::uint64_t entry = longFormat_ ? 4 : 2;
        // There is one entry more than there are glyphs, because a glyph ends where the next
        // begins: 100 glyphs need 202 bytes in the short format and 404 in the long one.
        if (loca_.length < entry * (glyphs_ + 1ull)) return "its glyph index is too short";
        // The first longMetrics glyphs take 4 bytes each and the rest 2: 100 glyphs with 3 long
        // entries need 12 + 194 = 206. Testing longMetrics against glyphs_ first keeps the
        // unsigned subtraction from wrapping.
        const std::uint32_t longMetrics = b_.U16(hhea + 34);
        if (longMetrics == 0 || longMetrics > glyphs_ ||
            hmtx_.length < 4ull * longMetrics + 2ull * (glyphs_ - longMetrics))
            return "its horizontal metrics are too short";
        // Must pass before Lookup is called, since Lookup does no bounds checks of its own and
        // relies on map_ being set.
        if (std::string p = CheckCmap(); !p.empty()) return p;
        // The baker asks for the metrics of whatever glyph a character maps to, so every
        // character it bakes must map to a glyph that is there.
        for (std::uint32_t c = 32; c < 256; ++c)
            if ((c < 127 || c >= 160) && Lookup(c) >= glyphs_) return "its character map names glyphs out of range";
        // Both arrays are indexed by glyph number, so they need their full size before the first
        // CheckGlyph, which may jump ahead to a component with a higher number.
        bounds_.assign(glyphs_, -1.0);
        heights_.assign(glyphs_, 0);
        for (std::uint32_t g = 0; g < glyphs_; ++g)
            if (std::string p = CheckGlyph(g); !p.empty()) return p;
        return {};
    }

private:
    // Packs four characters in the order U32 reads them from the file: "cmap" becomes 0x636d6170.
    // Going through uint8_t keeps a negative char from filling the higher bytes with ones.
    static std::uint32_t Tag(const char* s) {
        return (std::uint32_t(std::uint8_t(s[0])) << 24) | (std::uint32_t(std::uint8_t(s[1])) << 16) |
               (std::uint32_t(std::uint8_t(s[2])) << 8) | std::uint32_t(std::uint8_t(s[3]));
    }

    // The subtable stb_truetype picks (the last Unicode one in the list) and what its lookup reads.
    std::string CheckCmap() {
        const std::uint64_t cmap = cmap_.offset;
        if (cmap_.length < 4) return "its character map is too short";
        const std::uint32_t count = b_.U16(cmap + 2);
        // The list has to fit both the file and the table's own length; each record is 8 bytes
        // after a 4-byte header.
        if (!b_.Has(cmap + 4, 8ull * count) || 4 + 8ull * count > cmap_.length)
            return "its character map list runs past its end";
        // Zero means that no usable subtable has been met. The loop has no early exit because a
        // later match must replace an earlier one.
        std::uint64_t map = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint64_t r = cmap + 4 + 8ull * i;
            const std::uint32_t platform = b_.U16(r), encoding = b_.U16(r + 2);
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) map = cmap + b_.U32(r + 4);
        }
        if (map == 0) return "it has no Unicode character map";
        map_ = map;
        if (!b_.Has(map, 4)) return "its character map runs past the end";
        const std::uint32_t format = b_.U16(map);
        if (format == 0) {
            const std::uint32_t length = b_.U16(map + 2);
            // The stated length includes the 6-byte header, so a smaller number is raised to 6. A
            // length of 262 covers characters 0 to 255.
            if (!b_.Has(map, std::max<std::uint32_t>(length, 6))) return "its character map runs past the end";
            return {};
        }
        if (format == 6) {
            // The count at map + 8 is read only once the 10-byte header is known to be there;
            // after it come 2 bytes per character.
            if (!b_.Has(map, 10) || !b_.Has(map + 10, 2ull * b_.U16(map + 8)))
                return "its character map runs past the end";
            return {};
        }
        if (format == 4) return CheckFormat4(map);
        if (format == 12 || format == 13) {
            if (!b_.Has(map, 16)) return "its character map runs past the end";
            const std::uint32_t groups = b_.U32(map + 12);
            if (!b_.Has(map + 16, 12ull * groups)) return "its character map runs past the end";
            // Signed and starting at -1, so that a first group beginning at character 0 is
            // accepted.
            std::int64_t previous = -1;
            for (std::uint32_t i = 0; i < groups; ++i) {
                const std::uint64_t g = map + 16 + 12ull * i;
                const std::uint64_t first = b_.U32(g), last = b_.U32(g + 4), glyph = b_.U32(g + 8);
                // Groups that rise without overlapping give each character at most one match, so
                // Lookup's plain scan and a binary search find the same group.
                if (first > last || std::int64_t(first) <= previous) return "its character map's groups are out of order";
                previous = std::int64_t(last);
                // Format 12 counts glyphs upward through the group, while 13 gives the whole group
                // one glyph. Characters 65 to 90 starting at glyph 36 end at 61 in format 12 and
                // stay at 36 in format 13.
                if (glyph + (format == 12 ? last - first : 0) >= 0x10000)
                    return "its character map names glyphs out of range";
            }
            return {};
        }
        return "its character map has a format the game does not read";
    }

    // The glyph of a character, found as stb_truetype finds it (the subtable is checked already).
    std::uint32_t Lookup(std::uint32_t c) const {
        const std::uint64_t map = map_;
        const std::uint32_t format = b_.U16(map);
        if (format == 0) return c + 6 < b_.U16(map + 2) ? b_.U8(map + 6 + c) : 0;
        if (format == 6) {
            const std::uint32_t first = b_.U16(map + 6), count = b_.U16(map + 8);
            return c >= first && c < first + count ? b_.U16(map + 10 + 2ull * (c - first)) : 0;
        }
        if (format == 4) {
            // Four arrays of segs entries follow each other: ends, a 2-byte gap, starts, deltas,
            // offsets. With 3 segments they begin at map + 14, 22, 28 and 34.
            const std::uint32_t segs = b_.U16(map + 6) / 2;
            const std::uint64_t ends = map + 14, starts = ends + 2ull * segs + 2;
            for (std::uint32_t i = 0; i < segs; ++i) {  // the first segment ending at or after c
                if (c > b_.U16(ends + 2ull * i)) continue;
                const std::uint32_t first = b_.U16(starts + 2ull * i);
                if (c < first) return 0;
                const std::uint64_t offsetAt = starts + 4ull * segs + 2ull * i;
                const std::uint32_t offset = b_.U16(offsetAt);
                // The delta is added modulo 65536, which is why a negative one works in unsigned
                // arithmetic: character 65 with delta -29 gives 36.
                if (offset == 0) return (c + std::uint32_t(b_.S16(starts + 2ull * segs + 2ull * i))) & 0xffffu;
                // The offset counts in bytes from the place where it is itself stored, not from
                // the start of the subtable. CheckFormat4 has bounded this read for the segment's
                // whole range.
                return b_.U16(offsetAt + offset + 2ull * (c - first));
            }
            return 0;
        }
        const std::uint32_t groups = b_.U32(map + 12);  // 12 or 13
        for (std::uint32_t i = 0; i < groups; ++i) {
            const std::uint64_t g = map + 16 + 12ull * i;
            if (c >= b_.U32(g) && c <= b_.U32(g + 4)) return b_.U32(g + 8) + (format == 12 ? c - b_.U32(g) : 0);
        }
        return 0;
    }

    // Checks the segment arrays and the glyph entries they point to, so that Lookup can index them
    // freely.
    std::string CheckFormat4(std::uint64_t map) {
        if (!b_.Has(map, 14)) return "its character map runs past the end";
        const std::uint32_t segX2 = b_.U16(map + 6), searchRange = b_.U16(map + 8), selector = b_.U16(map + 10),
                            rangeShift = b_.U16(map + 12);
        const std::uint32_t segs = segX2 / 2;
        if (segs == 0 || segX2 % 2 != 0) return "its character map has no segments";
        // The search fields must be the ones the format defines: the binary search reads by them.
        std::uint32_t power = 1, log = 0;
        while (power * 2 <= segs) power *= 2, ++log;
        // For 5 segments power is 4 and log is 2, so the fields must be 8, 2 and 10 - 8 = 2.
        if (searchRange != 2 * power || selector != log || rangeShift != segX2 - searchRange)
            return "its character map's search fields are wrong";
        const std::uint64_t ends = map + 14, starts = ends + segX2 + 2, deltas = starts + segX2,
                            offsets = deltas + segX2;
        // Four 2-byte arrays make 8 bytes per segment, and the 2 extra are the gap after the ends.
        if (!b_.Has(ends, 8ull * segs + 2)) return "its character map runs past the end";
        std::int64_t previous = -1;
        for (std::uint32_t i = 0; i < segs; ++i) {
            const std::uint32_t last = b_.U16(ends + 2ull * i), first = b_.U16(starts + 2ull * i),
                                offset = b_.U16(offsets + 2ull * i);
            if (std::int64_t(last) <= previous) return "its character map's segments are out of order";
            previous = last;
            // Offset 0 means the glyph comes from the delta alone, and a segment whose first
            // exceeds its last makes Lookup return 0 before it uses the offset. Neither reads
            // glyph entries.
            if (offset == 0 || first > last) continue;
            // The range includes its last character: 65 to 90 needs 2 * 25 + 2 = 52 bytes.
            if (!b_.Has(offsets + 2ull * i + offset, 2ull * (last - first) + 2))
                return "its character map points past the end";
        }
        return {};
    }

    // The glyph's outline as stb_truetype reads it; records the largest coordinate it reaches.
    std::string CheckGlyph(std::uint32_t g) {
        // A glyph already measured as part of a composite is not walked again when Run's loop
        // reaches it.
        if (bounds_[g] >= 0.0) return {};
        if (bounds_[g] == -2.0) return "its composite glyphs lead in a circle";
        std::uint64_t from, to;
        if (longFormat_) {
            from = b_.U32(loca_.offset + 4ull * g);
            to = b_.U32(loca_.offset + 4ull * g + 4);
        } else {
            // Short entries hold half the byte offset, so a stored 150 means byte 300.
            from = 2ull * b_.U16(loca_.offset + 2ull * g);
            to = 2ull * b_.U16(loca_.offset + 2ull * g + 2);
        }
        if (from == to) {
            bounds_[g] = 0.0;  // an empty glyph (a space)
            return {};
        }
        // 10 bytes hold the contour count and the box. Testing from > to first keeps to - from
        // from wrapping, and the last test keeps the glyph's end within a signed 32-bit offset.
        if (from > to || to > glyf_.length || to - from < 10 || glyf_.offset + to > 0x7fffffffull)
            return "a glyph lies outside its table";
        const std::uint64_t at = glyf_.offset + from, end = glyf_.offset + to;
        const std::int32_t contours = b_.S16(at);
        // The box the baker sizes the glyph's place in the atlas by: a sane one, at most four
        // lines tall or wide (the text is baked at a line's height, the atlas is far larger).
        const std::int32_t xMin = b_.S16(at + 2), yMin = b_.S16(at + 4), xMax = b_.S16(at + 6), yMax = b_.S16(at + 8);
        if (xMin > xMax || yMin > yMax || xMax - xMin > 4 * lineHeight_ || yMax - yMin > 4 * lineHeight_)
            return "a glyph's box is out of shape";
        bounds_[g] = -2.0;  // being checked: a component that leads back here is a circle
        // A negative contour count marks a composite. On success either method replaces the -2
        // with the real bound; on failure Run stops, so the mark left behind is not read again.
        return contours >= 0 ? CheckSimple(g, at, end, contours) : CheckComposite(g, at, end);
    }

    std::string CheckSimple(std::uint32_t g, std::uint64_t at, std::uint64_t end, std::int32_t contours) {
        if (contours == 0) {
            bounds_[g] = 0.0;
            return {};
        }
        std::uint64_t p = at + 10;
        // Room for one 2-byte end point per contour and the 2-byte instruction length that is read
        // below.
        if (p + 2ull * contours + 2 > end) return "a glyph is cut short";
        std::int64_t previous = -1;
        for (std::int32_t c = 0; c < contours; ++c) {
            const std::int64_t last = b_.U16(p + 2ull * c);
            // The ends must rise, which also caps the point count at 65536 and with it the size of
            // flags.
            if (last <= previous) return "a glyph's contours are out of order";
            previous = last;
        }
        const std::uint64_t points = std::uint64_t(previous) + 1;
        p += 2ull * contours;
        // The jump may land past end. There is at least one point, so the first flag read below
        // catches that.
        p += 2 + b_.U16(p);  // the instructions
        std::vector<std::uint8_t> flags(points);
        std::uint32_t repeat = 0;
        std::uint8_t flag = 0;
        for (std::uint64_t i = 0; i < points; ++i) {
            if (repeat == 0) {
                if (p >= end) return "a glyph is cut short";
                flag = std::uint8_t(b_.U8(p++));
                // Bit 8 says that the next byte is a repeat count: a count of 3 makes this flag
                // serve 4 points in all.
                if (flag & 8) {
                    if (p >= end) return "a glyph is cut short";
                    repeat = b_.U8(p++);
                }
            } else {
                --repeat;
            }
            flags[i] = flag;
        }
        double largest = 0.0;
        // All x steps are stored before all y steps, so p runs on from one axis to the next while
        // v starts again at 0.
        for (int axis = 0; axis < 2; ++axis) {
            const std::uint8_t shortBit = axis == 0 ? 2 : 4, sameBit = axis == 0 ? 16 : 32;
            std::int32_t v = 0;
            for (std::uint64_t i = 0; i < points; ++i) {
                if (flags[i] & shortBit) {
                    if (p + 1 > end) return "a glyph is cut short";
                    const std::int32_t d = std::int32_t(b_.U8(p++));
                    // sameBit has two meanings. For a one-byte step it gives the sign (set is
                    // plus); without shortBit it means the coordinate stays put and no bytes are
                    // stored.
                    v += (flags[i] & sameBit) ? d : -d;
                } else if (!(flags[i] & sameBit)) {
                    if (p + 2 > end) return "a glyph is cut short";
                    v += b_.S16(p);
                    p += 2;
                }
                // The running sum is cut to 16 bits before it is measured, so a sum of 40000
                // counts as 25536.
                largest = std::max(largest, std::fabs(double(std::int16_t(v))));
            }
        }
        bounds_[g] = largest;
        return {};
    }

    // Walks the parts one after another until bit 32 is clear. Each pass moves p forward by at
    // least 6 bytes and tests it against end, so the loop ends even if that bit stays set.
    std::string CheckComposite(std::uint32_t g, std::uint64_t at, std::uint64_t end) {
        std::uint64_t p = at + 10;
        double largest = 0.0;
        int height = 0;
        bool more = true;
        while (more) {
            if (p + 4 > end) return "a glyph is cut short";
            const std::uint32_t flags = b_.U16(p), component = b_.U16(p + 2);
            p += 4;
            // Without bit 2 the two numbers that follow are point indices instead of an x and y
            // shift, and the sums below could not use them.
            if (!(flags & 2)) return "a composite glyph places a part by its points";
            double dx, dy;
            if (flags & 1) {
                if (p + 4 > end) return "a glyph is cut short";
                dx = b_.S16(p), dy = b_.S16(p + 2);
                p += 4;
            } else {
                if (p + 2 > end) return "a glyph is cut short";
                // One-byte shifts are signed: 0xF6 is -10.
                dx = std::int8_t(b_.U8(p)), dy = std::int8_t(b_.U8(p + 1));
                p += 2;
            }
            double a = 1, b = 0, c = 0, d = 1;
            // Fixed point with 14 fraction bits: 0x4000 is 1.0 and 0x6000 is 1.5.
            auto f2dot14 = [&](std::uint64_t q) { return b_.S16(q) / 16384.0; };
            // A part carries one scale for both axes, one for each axis, a full 2 by 2 matrix, or
            // none, which leaves the identity.
            if (flags & 8) {
                if (p + 2 > end) return "a glyph is cut short";
                a = d = f2dot14(p);
                p += 2;
            } else if (flags & 64) {
                if (p + 4 > end) return "a glyph is cut short";
                a = f2dot14(p), d = f2dot14(p + 2);
                p += 4;
            } else if (flags & 128) {
                if (p + 8 > end) return "a glyph is cut short";
                a = f2dot14(p), b = f2dot14(p + 2), c = f2dot14(p + 4), d = f2dot14(p + 6);
                p += 8;
            }
            // Has to come before CheckGlyph, which uses the number as an index into bounds_.
            if (component >= glyphs_) return "a composite glyph names a glyph that is not there";
            // The part is measured first because its bound and nesting height are needed just
            // below. A part that leads back to g finds the -2 mark and is refused.
            if (std::string problem = CheckGlyph(component); !problem.empty()) return problem;
            // stb_truetype reads the parts of a part by calling itself: the nesting stays shallow.
            height = std::max(height, heights_[component] + 1);
            if (height > kMaxDepth) return "its composite glyphs nest too deep";
            // Where the part's points land once placed, as stb_truetype computes it.
            const double m = std::sqrt(a * a + b * b), n = std::sqrt(c * c + d * d), inner = bounds_[component];
            const double x = m * ((std::fabs(a) + std::fabs(c)) * inner + std::fabs(dx));
            const double y = n * ((std::fabs(b) + std::fabs(d)) * inner + std::fabs(dy));
            largest = std::max({largest, x, y});
            if (largest > kMaxCoordinate) return "a composite glyph reaches beyond 16-bit coordinates";
            more = (flags & 32) != 0;
        }
        // Kept for composites that use this glyph as a part, whose own bounds start from it.
        bounds_[g] = largest;
        heights_[g] = height;
        return {};
    }

    Bytes b_;
    Table cmap_, loca_, head_, glyf_, hhea_, hmtx_, maxp_;
    std::uint64_t map_ = 0;  // the character map subtable stb_truetype uses
    std::uint32_t longFormat_ = 0;
    std::int32_t lineHeight_ = 0;  // ascent - descent, in font units
    std::uint32_t glyphs_ = 0;
    std::vector<double> bounds_;  // per glyph: its largest coordinate; -1 unchecked, -2 being checked
    std::vector<int> heights_;    // per glyph: how deep its composite parts nest (0: a simple glyph)
};

}  // namespace

std::string TrueTypeCheck::Problem(const unsigned char* data, std::size_t size) {
    // Bytes compares positions with the size only, so a null pointer has to be turned away here.
    if (!data) return "no data";
    // The bytes are borrowed, not copied, and must stay in place until Run returns.
    return Checker(Bytes{data, size}).Run();
}

}  // namespace engine
