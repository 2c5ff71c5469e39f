/*
 * Keeps the SDK's one-time initialised flag and event in the session, and passes analytics calls
 * straight to the engine's back end without checking that flag.
 */
#include "game/services/NubeloSdk.h"

#include "engine/services/Analytics.h"

namespace game {

void NubeloSdk::Initialize() {
    if (Session().sdkInitialized) return;
    // Set before the event goes out, because Tarvex's handler sends its waiting events only if
    // IsInitialized already answers true.
    Session().sdkInitialized = true;
    onInitialized.Raise();
}

void NubeloSdk::Start() {
    if (!IsInitialized()) StartRoutine(InitializeNextFrame());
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
