#pragma once
// The picture of the racer pointer. Its parent, the pointer holder on the HUD, is what the
// pointer manager moves, shows and pulses; the icon itself carries the turn towards the screen
// edge and its own scale, and can grow in and shrink out.
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace game {

class PointerIcon : public engine::Component {
public:
    engine::Image* _image = nullptr;  // the pointer's picture
    bool _isShown = true;

    // Puts the holder at a point of the screen (window pixels, origin bottom-left; z, the depth,
    // is not used) and turns the icon to `rotation`.
    void SetIconPosition(const engine::Vector3& position, const engine::Quaternion& rotation);
    void Show();
    void Hide();

private:
    engine::Routine ShowProcess();
    engine::Routine HideProcess();
};

}  // namespace game
