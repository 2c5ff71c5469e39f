/*
 * Turns a text element's string into positioned glyph quads and adds them to the UI mesh. Glyphs
 * lays the string out when needed and keeps the result in laidOut_; InkRect and Populate both read
 * that one layout, so measuring and drawing agree. Populate adds the outline copies before the
 * fill quads.
 */
#include "engine/ui/Text.h"

#include <glm/common.hpp>

#include "engine/log/Debug.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextScale.h"

namespace engine {

const std::vector<GlyphQuad>& Text::Glyphs() const {
    static const std::vector<GlyphQuad> none;
    if (text.empty()) return none;
    Font* font = nullptr;
    try {
        font = &Font::Default();
    } catch (const std::exception& e) {
        // The flag is shared by all texts, so a font that cannot be read is logged once rather
        // than by each text in each frame.
        static bool reported = false;
        if (!reported) Debug::LogError(e.what());
        reported = true;
        return none;
    }
    const UiRect rect = rectTransform().rect();
    const TextScale* scale = scene().FindSystem<TextScale>();
    const float factor = scale ? scale->factor : 1.0f;
    LaidOut& l = laidOut_;
    // Whatever feeds the layout must be compared here and copied below; a property left out would
    // leave old quads on screen.
    if (!l.valid || l.text != text || l.fontSize != fontSize || l.factor != factor || l.lineSpacing != lineSpacing ||
        l.alignment != alignment || l.wrap != wrap || l.rect.x != rect.x || l.rect.y != rect.y ||
        l.rect.width != rect.width || l.rect.height != rect.height) {
        // With fontSize 48 and factor 1.25, FitSize is given 48 and 60; a factor of 1 or less uses
        // fontSize as it is.
        const float size = factor > 1.0f ? font->FitSize(text, fontSize, fontSize * factor, rect, wrap, lineSpacing)
                                         : fontSize;
        l.quads = font->Layout(text, size, rect, alignment, wrap, lineSpacing);
        l.text = text;
        l.fontSize = fontSize;
        l.factor = factor;
        l.lineSpacing = lineSpacing;
        l.alignment = alignment;
        l.wrap = wrap;
        l.rect = rect;
        l.valid = true;
    }
    return l.quads;
}

bool Text::InkRect(UiRect& ink) const {
    const std::vector<GlyphQuad>& quads = Glyphs();
    if (quads.empty()) return false;
    Vector2 lo = quads.front().lo, hi = quads.front().hi;
    for (const GlyphQuad& q : quads) {
        lo = glm::min(lo, glm::min(q.lo, q.hi));
        hi = glm::max(hi, glm::max(q.lo, q.hi));
    }
    ink = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

void Text::Populate(UiMesh& mesh, const Color& tint) const {
    if (text.empty()) return;
    Color c = color * tint;
    if (c.w <= 0.0f) return;
    const std::vector<GlyphQuad>& quads = Glyphs();
    if (quads.empty()) return;
    RectTransform& rt = rectTransform();
    glm::mat3 m = rt.CanvasMatrix();
    if (outline && outlineWidth > 0.0f) {
        // The outline takes only the tint's alpha, not its hue.
        Color oc = outlineColor * Color(1, 1, 1, tint.w);
        oc.w *= color.w;
        // The diagonal copies sit as far out as the straight ones: width 3 gives about 2.12 on
        // each axis.
        const float d = outlineWidth, e = outlineWidth * 0.7071f;
        const Vector2 offsets[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
        for (const Vector2& o : offsets)
            for (const GlyphQuad& q : quads)
                mesh.AddQuad(m, q.lo + o, q.hi + o, q.lo + o, q.hi + o, oc, UiShape::Glyph, 0, 1, 1, q.uvLo, q.uvHi);
    }
    for (const GlyphQuad& q : quads)
        mesh.AddQuad(m, q.lo, q.hi, q.lo, q.hi, c, UiShape::Glyph, 0, 1, 1, q.uvLo, q.uvHi);
}

}  // namespace engine
