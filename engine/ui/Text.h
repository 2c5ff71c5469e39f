#pragma once
// A text element in DejaVu Sans: size in canvas units, nine alignments, wrapping at the
// element's width, and an outline that keeps it readable over the moving 3D view. Drawn larger,
// as far as its box has room, when the scene's TextScale asks for it.
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 48.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool outline = false;
    Color outlineColor = Color(0, 0, 0, 0.85f);
    float outlineWidth = 3.0f;  // canvas units

    void SetText(const std::string& value) { text = value; }

    void Populate(UiMesh& mesh, const Color& tint) const override;
    // The glyphs as drawn, in the element's own space (laid out again only when the text, its
    // look or its rectangle changed); none when the font cannot be read.
    const std::vector<GlyphQuad>& Glyphs() const;
    // The box round the drawn glyphs in own space (the ink, which may reach past the element's
    // rectangle); false when nothing is drawn.
    bool InkRect(UiRect& ink) const;

private:
    // The glyphs of the last layout and what it was made from: most texts stay as they are
    // from frame to frame, so they are laid out again only when one of these changes.
    struct LaidOut {
        std::string text;
        float fontSize = 0.0f, lineSpacing = 0.0f;
        float factor = 1.0f;  // the scene's text scale it was laid out at
        UiRect rect;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool wrap = false;
        bool valid = false;
        std::vector<GlyphQuad> quads;
    };
    mutable LaidOut laidOut_;
};

}  // namespace engine
