/*
 * Hides only the text while the lesson shows, so Update keeps running and driving still counts.
 * Deactivating the whole object at the end stops the updates too.
 */
#include "game/ui/DrivingHint.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"

namespace game {

void DrivingHint::Update() {
    if (auto* text = GetComponent<engine::Text>()) {
        const bool quiet = lesson && lesson->activeInHierarchy();
        if (text->enabled() == quiet) text->SetEnabled(!quiet);
    }
    if (!joystick || joystick->Direction() == engine::Vector2(0.0f)) return;
    driven_ += engine::Time::unscaledDeltaTime();
    if (driven_ >= drivenSeconds) gameObject().SetActive(false);
}

}  // namespace game
