#pragma once
// The bot that plays the game through a person's inputs: it drives the car along the roads
// towards the racer it hunts (through the driving stick, with the road driver on the car), presses
// the hit control when the pointer stands over the best segment, presses Continue on the
// level-passed screen, and in the garage buys the cheapest upgrade it can pay for, then Play. `--autopilot` puts it in
// the scene (headless or in the window); end-to-end tests and benchmarks use it.
// Hunt (on the road) and Strike (in a chase) are the perfect player's; a bot that plays another
// way (NewcomerBot) overrides them and keeps the screens' handling.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class CarUserControl;
class GameUI;
struct HitBarRule;
class HitButton;
class PointerManager;
class RacerAI;
class RoadDriver;

class Autopilot : public engine::Component {
public:
    RoadDriver* driver = nullptr;  // the car's road driver (set by the scene)
    float thinkDelay = 0.8f;       // s a screen shows before the bot presses on it (as a person would)
    // It presses with the needle this share of the best segment's width either side of that
    // segment's middle.
    float aimWithin = 0.3f;

    void Start() override;
    void Update() override;

    // The racer it makes for now: the one the pointer shows, else the nearest that shows.
    RacerAI* Quarry() const;
    // Whether it presses with the needle at `needle` (bar units) over `rule`'s bar: within `within`
    // of the best segment's width either side of that segment's middle.
    static bool PressesAt(const HitBarRule& rule, float needle, float within);

protected:
    // On the road, between chases: the racer's way along the lanes.
    virtual void Hunt();
    // During a chase: the press over the best segment.
    virtual void Strike();
    // A screen (level passed, garage) shows: nothing to drive.
    virtual void OnScreen() {}

    engine::Ref<GameUI> ui_;
    engine::Ref<CarUserControl> car_;
    engine::Ref<HitButton> hit_;
    engine::Ref<PointerManager> pointer_;

private:
    float screenFor_ = 0.0f;  // s the current screen (level passed, garage) has been showing
    bool pressedContinue_ = false;
    bool boughtThisVisit_ = false;
};

}  // namespace game
