/*
 * Copies a ready-made caption to the text element, and throws when none is set.
 */
#include "game/ui/UILevelBar.h"

#include <stdexcept>

#include "engine/ui/Text.h"

namespace game {

void UILevelBar::UpdateLevelText(const std::string& text) {
    if (!levelText) throw std::runtime_error("UILevelBar : levelText is not set");
    levelText->text = text;
}

}  // namespace game
