#pragma once
// Shows a level caption.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

class UILevelBar : public engine::Component {
public:
    engine::Text* levelText = nullptr;

    void UpdateLevelText(const std::string& text);
};

}  // namespace game
