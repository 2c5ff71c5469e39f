#pragma once
// A text element in DejaVu Sans: size in canvas units, nine alignments, wrapping at the
// element's width, and an outline that keeps it readable over the moving 3D view.
#include <string>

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
};

}  // namespace engine
