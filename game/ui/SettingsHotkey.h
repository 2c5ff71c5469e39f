#pragma once
// Escape on the desktop opens the settings screen, as its gear button does (the screen closes
// itself on Escape).
#include "engine/scene/Component.h"

namespace game {

class UISettingsScreen;

class SettingsHotkey : public engine::Component {
public:
    UISettingsScreen* settings = nullptr;  // set by the scene

    void Update() override;
    void LateUpdate() override;

private:
    bool shownLastFrame_ = false;
};

}  // namespace game
