#pragma once
// Takes a freshly loaded game scene from the garage (which slows the game to a tenth) onto the
// road, as a player's PLAY press does, and waits for the splash screen to clear.
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/ui/GameUI.h"
#include "support/TestWorld.h"

namespace testing_support {

inline void LeaveGarage(TestWorld& world) {
    for (int frame = 0; frame < 600 && engine::Time::timeScale() < 1.0f; ++frame) {
        game::GameUI* ui = world.scene().FindFirst<game::GameUI>();
        if (ui && ui->quitBtn && ui->quitBtn->interactable && ui->quitBtn->gameObject().activeInHierarchy())
            ui->quitBtn->Press();
        world.Frame();
    }
    world.Frames(3);
}

}  // namespace testing_support
