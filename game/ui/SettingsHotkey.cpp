#include "game/ui/SettingsHotkey.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/ui/UISettingsScreen.h"

namespace game {

void SettingsHotkey::Update() {
    // The screen closes itself on Escape earlier in the same frame: that press is not a new one.
    if (!settings || settings->gameObject().activeSelf() || shownLastFrame_) return;
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
    settings->gameObject().SetActive(true);
    settings->Open();
}

void SettingsHotkey::LateUpdate() {
    shownLastFrame_ = settings && settings->gameObject().activeSelf();
}

}  // namespace game
