#pragma once
// The districts of the loaded scene as the player drives through them: the signal an open
// district gate raises when the player's car has entered another district. It goes with the
// scene.
#include "engine/event/Event.h"
#include "engine/event/EventAccessor.h"
#include "game/core/AreaType.h"
#include "game/core/SceneState.h"

namespace engine {
class Scene;
}

namespace game {

class Areas : public SceneState {
public:
    explicit Areas(engine::Scene&) {}

    engine::Event<AreaType> changed;  // the player entered this area

    // The loaded scene's (made on first use); throws when no scene is loaded.
    static Areas& Current();
    static engine::Event<AreaType>& Changed() { return Current().changed; }
    // The same event under the name the game's parts use.
    static constexpr engine::EventAccessor<&Areas::Changed> OnChangeArea{};
};

}  // namespace game
