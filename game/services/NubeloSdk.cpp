/*
 * Keeps a class-wide initialised flag, set through a one-frame routine that Start launches, and
 * passes analytics calls straight to the engine's back end without consulting that flag.
 */
#include "game/services/NubeloSdk.h"

#include "engine/services/Analytics.h"

namespace game {

void NubeloSdk::Initialize() {
    if (initialized_) return;
    // Set before the event is raised, so a handler that asks IsInitialized, as Tarvex's
    // SendPending does, already gets true.
    initialized_ = true;
    OnInitialized.Raise();
}

void NubeloSdk::ResetForTests() {
    initialized_ = false;
    OnInitialized.Clear();
}

void NubeloSdk::Start() {
    if (!initialized_) StartRoutine(InitializeNextFrame());
}

void NubeloSdk::TrackDesignEvent(const std::string& eventName, float eventValue) {
    engine::Analytics::backend().DesignEvent(eventName, eventValue);
}

void NubeloSdk::DefaultLevelStarted(int levelNumber) {
    engine::Analytics::backend().LevelStarted(levelNumber);
}

void NubeloSdk::DefaultLevelCompleted() {
    engine::Analytics::backend().LevelCompleted();
}

void NubeloSdk::DefaultLevelFailed() {
    engine::Analytics::backend().LevelFailed();
}

engine::Routine NubeloSdk::InitializeNextFrame() {
    co_await engine::Wait::NextFrame();
    Initialize();
}

}  // namespace game
