/*
 * Writes an amount as plain decimal digits, so 1500 shows as "1500", and throws when _amountText
 * is not set.
 */
#include "game/ui/UIResourceBar.h"

#include <stdexcept>

#include "engine/ui/Text.h"

namespace game {

void UIResourceBar::UpdateAmount(int amount) {
    UpdateText(std::to_string(amount));
}

void UIResourceBar::UpdateText(const std::string& text) {
    if (!_amountText) throw std::runtime_error("UIResourceBar : _amountText is not set");
    _amountText->text = text;
}

}  // namespace game
