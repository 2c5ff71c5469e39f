#pragma once
// Something the canvas draws and hit-tests: an image or a text. Drawing follows the hierarchy
// (a child over its parent, a later sibling over an earlier one), and so does hit testing, top
// first. raycastTarget false lets presses pass through the element.
#include "engine/scene/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Colors::white;
    bool raycastTarget = true;
    // Multiplies the colour when drawn; a control sets it for its pressed and disabled looks.
    Color stateTint = Colors::white;

    void Awake() override;  // makes sure a RectTransform is there
    RectTransform& rectTransform() const;

    float alpha() const { return color.w; }
    void SetAlpha(float a) { color.w = a; }

    // Appends this element's faces, with its colour multiplied by `tint`.
    virtual void Populate(UiMesh& mesh, const Color& tint) const = 0;
    // Does a press at this point of the element's own space land on it?
    virtual bool HitLocal(const Vector2& local) const;
};

}  // namespace engine
