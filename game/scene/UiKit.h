#pragma once
// The few pieces the scene builders make their screens from, on top of engine::UiBuilder: words
// that read on any background, fully rounded pills, cards with rounded corners, dots, full-screen
// covers, a button's label, and the layer mark that tells the layout check a branch lies over
// what is drawn before it on purpose. Positions and sizes are canvas units, as in UiBuilder.
#include <string>

#include "engine/math/Vector.h"
#include "engine/ui/Color.h"

namespace engine {
class Button;
class Component;
class Image;
class LayoutLayer;
class Text;
class Transform;
}  // namespace engine

namespace game {

class UiKit {
public:
    // An outlined label that lets presses through.
    static engine::Text* Caption(engine::Transform& parent, const std::string& name, const std::string& text,
                                 float size, const engine::Vector2& pos, const engine::Vector2& box,
                                 const engine::Color& color = engine::Colors::white,
                                 const engine::Vector2& anchor = engine::Vector2(0.5f));
    // A rounded bar with round ends (the corner radius is half its height) that lets presses through.
    static engine::Image* Pill(engine::Transform& parent, const std::string& name, const engine::Vector2& pos,
                               const engine::Vector2& size, const engine::Color& color,
                               const engine::Vector2& anchor = engine::Vector2(0.5f));
    // A rounded rectangle with the given corner radius; it takes presses.
    static engine::Image* Card(engine::Transform& parent, const std::string& name, const engine::Vector2& pos,
                               const engine::Vector2& size, const engine::Color& color, float radius);
    // A disc that lets presses through.
    static engine::Image* Dot(engine::Transform& parent, const std::string& name, const engine::Vector2& pos,
                              float diameter, const engine::Color& color);
    // An element stretched over the whole parent.
    static engine::Image* Cover(engine::Transform& parent, const std::string& name, const engine::Color& color);

    // A button's label (its child 0), or null when it has none.
    static engine::Text* Label(engine::Button& button);
    static void SetLabelSize(engine::Button& button, float size);

    // Tells the layout check that this branch lies over what is drawn before it on purpose.
    static engine::LayoutLayer* Declare(engine::Component& layer, const std::string& why, bool overPanels = false);
};

}  // namespace game
