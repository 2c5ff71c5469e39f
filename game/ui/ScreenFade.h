#pragma once
// A dark veil over the whole screen, for the moment the game moves the player's car by itself
// (a pinned car put back on the road): it dims, the car moves unseen, it brightens again. At
// rest it is hidden and lets every press through.
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace game {

class ScreenFade : public engine::Component {
public:
    engine::Image* veil = nullptr;  // the full-screen image (set by the scene)

    // 0 clear (the veil hides), 1 dark.
    void SetAlpha(float alpha);
    float alpha() const { return alpha_; }

private:
    float alpha_ = 0.0f;
};

}  // namespace game
