#pragma once
// A resource display (the money): an icon and an amount.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class UIResourceBar : public engine::Component {
public:
    engine::Text* _amountText = nullptr;

    void UpdateAmount(int amount);
    void UpdateText(const std::string& text);
};

}  // namespace game
