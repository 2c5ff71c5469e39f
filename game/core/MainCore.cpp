/*
 * Sets the application's frame pacing once, when the component awakes.
 */
#include "game/core/MainCore.h"

#include "engine/app/Application.h"

namespace game {

void MainCore::Awake() {
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetVSyncCount(-1);
}

}  // namespace game
