#pragma once
// The interface's accent colours, shared by the HUD, the garage and the UI demo: gold for money
// and the current, green for go and done, red for the hit and the warnings, slate for what is
// not lit.
#include "engine/ui/Color.h"

namespace game::UiColors {

inline const engine::Color kGold = engine::Colors::Hex(0xf5b83d);
inline const engine::Color kGreen = engine::Colors::Hex(0x35b24a);
inline const engine::Color kRed = engine::Colors::Hex(0xe0483e);
inline const engine::Color kUnlit = engine::Colors::Hex(0x3a4756);  // a slot or a dot not earned

}  // namespace game::UiColors
