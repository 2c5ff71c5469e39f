#include "game/ui/SettingsHotkey.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/ui/UISettingsScreen.h"

namespace game {

void SettingsHotkey::Update() {
    if (!settings || settings->gameObject().activeSelf()) return;
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
    settings->gameObject().SetActive(true);
    settings->Open();
}

}  // namespace game
