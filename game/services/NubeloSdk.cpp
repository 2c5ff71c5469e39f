#include "game/services/NubeloSdk.h"

namespace game {

void NubeloSdk::Initialize() {
    if (initialized_) return;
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

engine::Routine NubeloSdk::InitializeNextFrame() {
    co_await engine::Wait::NextFrame();
    Initialize();
}

}  // namespace game
