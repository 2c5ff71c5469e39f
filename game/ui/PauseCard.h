#pragma once
// The "PAUSED" card: while the window has lost the focus the game stands still, and this card
// over everything says so; it goes as soon as the player is back.
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class PauseCard : public engine::Component {
public:
    engine::GameObject* card = nullptr;  // the dim and the card, shown while paused

    void LateUpdate() override;
    // The card on its own canvas over every other one; hidden until the game pauses.
    static PauseCard* Build(engine::Scene& scene);
};

}  // namespace game
