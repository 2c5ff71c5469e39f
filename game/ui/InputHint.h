#pragma once
// A hint that names the input the player is using: its text for a finger on a phone or a touch
// screen, another for keys (which may name both); an empty one shows nothing. It follows the
// last input as the player switches.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

class InputHint : public engine::Component {
public:
    std::string touchText;
    std::string keysText;

    void Awake() override;
    void OnEnable() override;  // shown again: in the words of the input used meanwhile
    void LateUpdate() override;

private:
    engine::Text* text_ = nullptr;
};

}  // namespace game
