/*
 * Attaches callbacks to buttons for the screens, either at the moment of pressing down or on a
 * full click.
 */
#include "game/ui/UIScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"

namespace game {

void UIScreen::AddPointerDownTrigger(engine::Button& targetButton, std::function<void()> onDownEvent) {
    auto* trigger = targetButton.gameObject().AddComponent<engine::EventTrigger>();
    trigger->AddEntry(engine::EventTriggerType::PointerDown)
        .callback.AddListener([onDownEvent](engine::PointerEventData&) {
            // An empty callback is accepted and makes the press do nothing.
            if (onDownEvent) onDownEvent();
        });
}

void UIScreen::BindButtons(engine::Button* button, engine::Button* backgroundButton, std::function<void()> pressed) {
    for (engine::Button* b : {button, backgroundButton}) {
        if (!b) continue;
        // Clearing first means that binding again replaces the action instead of running it twice.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(pressed);
    }
}

}  // namespace game
