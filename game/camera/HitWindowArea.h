#pragma once
// Where the chase hit window stands on the screen, in window pixels (origin bottom-left, as the
// camera projects): the chase framing keeps the racer above it, and the framing watch counts the
// frames in which the racer is under it. Worked out from the HUD's own layout each time it is
// asked, so a portrait or landscape window, or a resize, is followed.
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Camera;
}

namespace game {

class HitWindowArea {
public:
    // The window's rectangle on the screen; false when the game has no hit window (no HUD).
    static bool ScreenRect(engine::UiRect& out);
    // Whether a world point is off the screen of `camera` (behind it or outside its picture) or
    // inside `panel` (when hasPanel).
    static bool OffFrame(const engine::Camera& camera, const engine::Vector3& point, bool hasPanel,
                         const engine::UiRect& panel);
};

}  // namespace game
