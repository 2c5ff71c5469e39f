#pragma once
// The small notice that tells the player their progress cannot be saved (a full disk, a folder
// that refuses writes): "Progress cannot be saved" in a dark pill under the bars along the top of
// the screen, over everything else, for a few seconds, then gone. The game plays on with the record it has.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class Scene;
}  // namespace engine

namespace game {

class SaveNotice : public engine::Component {
public:
    static constexpr const char* kMessage = "Progress cannot be saved";

    float holdSeconds = 4.0f;  // s at full strength (real time: the garage runs slowed down)
    float fadeSeconds = 0.5f;  // s to fade out
    engine::CanvasGroup* group = nullptr;

    // Builds the notice on a canvas of its own in `scene` and shows it; it removes itself.
    static SaveNotice* Show(engine::Scene& scene);

    void Start() override;

private:
    engine::Routine Play();
};

}  // namespace game
