#pragma once
// The card the HUD shows when a chased racer gets away: "ESCAPED!" and how far off the racer
// was, popping in under the bars along the top of the screen (above where the hit window
// stood), held for a moment and faded out, about 2 s in all.
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ChaseTarget;

class EscapeCard : public engine::Component {
public:
    engine::Text* label = nullptr;
    engine::CanvasGroup* group = nullptr;   // fades the whole card
    engine::Ref<engine::Transform> player;  // the distance is measured from the player's car
    float popSeconds = 0.25f;               // s: grows in, overshooting a little
    float holdSeconds = 1.45f;              // s at full strength
    float fadeSeconds = 0.3f;               // s: fades out

    // Shows the card for a racer that has just got away (again from the start if it shows).
    void Show(const ChaseTarget& racer);
    bool IsShowing() const;
    // "ESCAPED! 82 m" for 82 m, in whole metres.
    static std::string Message(float metres);
    // The card on `parent`, centred across it, its top edge `top` canvas units below the
    // parent's top edge; hidden until an escape.
    static EscapeCard* Build(engine::Transform& parent, float top);

private:
    engine::Routine Play();
    engine::RoutineHandle play_;
};

}  // namespace game
