#pragma once
// Looks at the interface as it stands this frame and lists what a player would find wrong with
// it: a text or a control whose rectangle leaves the screen, and a text or a control that
// overlaps another element which is neither its own background (an element it sits in) nor a
// part of the same control, unless a declared layer (engine::LayoutLayer) lies over it on purpose. A
// text is measured by its drawn glyphs, everything else by its rectangle. A world box (the
// racer being chased) can be given too: nothing solid of the interface may cover it.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {
class Camera;
class Graphic;
class Scene;
class Transform;
}  // namespace engine

namespace game {

class LayoutCheck {
public:
    enum class Kind { Text, Control, Shape, World };
    struct Element {
        const engine::Graphic* graphic = nullptr;  // none for the world box
        Kind kind = Kind::Shape;
        engine::UiRect rect;    // canvas units, origin at the canvas centre
        std::string name;       // the path of names from the canvas down
        float alpha = 1.0f;     // how solid it is drawn
        int order = 0;          // draw order over every canvas: later is on top
        bool followsWorld = false;  // a label standing on a thing of the 3D view
    };

    // Less than this in either direction is not an overlap (canvas units): edges that touch.
    static constexpr float kTolerance = 2.0f;
    // A shape less solid than this does not hide what lies under it (dimmers, shadows).
    static constexpr float kSolid = 0.5f;

    // The visible elements of the scene's canvases, in draw order.
    static std::vector<Element> Collect(engine::Scene& scene);
    // The box round `target`'s car (half extents in metres about its centre) as `camera` shows
    // it on the scene's first canvas; none when it is behind the camera or wholly off the screen.
    static std::optional<Element> WorldBox(engine::Scene& scene, const engine::Camera& camera,
                                           const engine::Transform& target);
    // One line per fault among `elements` on a screen `screen` canvas units wide and high.
    static std::vector<std::string> Faults(const std::vector<Element>& elements, const engine::Vector2& screen);

private:
    static bool Covers(const Element& lower, const Element& upper);
};

}  // namespace game
