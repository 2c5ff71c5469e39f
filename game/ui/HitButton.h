#pragma once
// The hit control of the chase hit window. A press (a finger going down on it, or space, enter
// or the gamepad's south button while the window shows) first judges the hit on the HUD, then
// sends the next striker on its dash. One gate serves both: while the pointer is frozen from the
// last judged hit or a dash is still running, presses are ignored, so quick taps cannot repeat
// the last multiplier without timing.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace game {

class CarUserControl;
class GameUI;

class HitButton : public engine::Component, public engine::PointerHandler {
public:
    GameUI* ui = nullptr;           // set by the scene
    CarUserControl* car = nullptr;  // set by the scene

    engine::Event<> onPressed;  // a press was taken (the tutorial's chase lesson waits for it)

    // Returns whether the press was taken.
    bool Press();

    void Update() override;
    void OnPointerDown(engine::PointerEventData&) override;
};

}  // namespace game
