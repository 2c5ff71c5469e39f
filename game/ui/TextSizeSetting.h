#pragma once
// Carries the player's text size (Controls in the settings: 100, 125 or 150 %) to the scene's
// texts. Read every frame, so a change in the settings grows or shrinks the words at once.
#include "engine/scene/Component.h"

namespace game {

class TextSizeSetting : public engine::Component {
public:
    void Awake() override;
    void Update() override;

private:
    void Apply();
};

}  // namespace game
