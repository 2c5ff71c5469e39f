/*
 * Writes the player's text size to the scene's TextScale, on Awake and then every frame.
 */
#include "game/ui/TextSizeSetting.h"

#include "engine/scene/Scene.h"
#include "engine/ui/TextScale.h"
#include "game/core/ComfortSettings.h"

namespace game {

void TextSizeSetting::Awake() { Apply(); }

void TextSizeSetting::Update() { Apply(); }

void TextSizeSetting::Apply() {
    // Percent to factor: 125 gives 1.25.
    scene().System<engine::TextScale>().factor = float(ComfortSettings::textSize()) / 100.0f;
}

}  // namespace game
