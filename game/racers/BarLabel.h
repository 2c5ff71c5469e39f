#pragma once
// A short text shown on a world-space bar (the HP bar's percentage). The words are drawn by the
// interface, crisp at any distance: the label keeps a text element on the "World Labels" canvas
// (made when the first label needs it, under every other canvas) and puts it each frame where
// its own point of the world appears through the main camera (BarLabelLayout does that once the
// camera has moved). The element shows only while the label's object is active and its point
// lies in front of the camera.
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace game {

class BarLabel : public engine::Component {
public:
    static constexpr const char* kCanvasName = "World Labels";

    std::string text;
    float fontSize = 34.0f;                    // canvas units
    engine::Vector2 screenOffset{0.0f, 0.0f};  // canvas units from the projected point

    // The text element on the labels canvas; empty until the label first showed.
    engine::Text* display() const { return display_.Get(); }

    // Moves the text element over the label's point as the main camera sees it now.
    void Place();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void MakeDisplay();

    engine::Ref<engine::Text> display_;
};

}  // namespace game
