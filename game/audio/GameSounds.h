#pragma once
// The game-wide moments that have a sound: money arriving (any rise of the stored money), the
// level passed, and every button press on the screen. Everything else plays its own effect
// with SFXPool::PlaySFX.
#include <array>

#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace game {

class GameData;

class GameSounds : public engine::Component {
public:
    float coinInterval = 0.08f;  // s of game time between two coin sounds at most

    void OnLevelPassed();
    void OnButtonPressed(engine::Button& button);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<GameData> data_;  // the one subscribed to
    int lastMoney_ = 0;
    std::array<engine::Connection, 2> subscriptions_;  // button presses, the level's end
};

}  // namespace game
