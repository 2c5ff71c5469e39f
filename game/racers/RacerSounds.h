#pragma once
// The sounds of one racer, heard from where it is: a crunch for each hit it takes, the
// explosion when it is wrecked, and a whoosh when it is put back on the road. It watches the
// racer's hit points and wreck flag, so whatever hits the racer is heard.
#include "engine/scene/Component.h"

namespace game {

class RacerAI;

class RacerSounds : public engine::Component {
public:
    static constexpr int kWeakHitPoints = 2;  // a hit taking this few points (the bar's ends) sounds weak

    RacerAI* racer = nullptr;

    void Start() override;
    void Update() override;

private:
    int lastHp_ = 0;
    bool wasDestroyed_ = false;
};

}  // namespace game
