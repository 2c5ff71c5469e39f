#include "game/services/Tarvex.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "game/services/NubeloSdk.h"

namespace game {

void Tarvex::Init() {
    if (NubeloSdk::IsInitialized()) {
        SendPending();
        return;
    }
    initWaits_.push_back(NubeloSdk::OnInitialized.Connect([] { OnNubeloInitialized(); }));
}

void Tarvex::OnNubeloInitialized() {
    engine::Debug::Log("Tarvex : OnNubeloInitialized");
    SendPending();
}

void Tarvex::LevelStarted(int levelNumber, int attempt) {
    SendDesignEvent(engine::Format("level_started_{0}_attempt_{1}", levelNumber, attempt));
    NubeloSdk::DefaultLevelStarted(levelNumber);
}

void Tarvex::LevelCompleted() {
    SendDesignEvent("level_completed");
    NubeloSdk::DefaultLevelCompleted();
}

void Tarvex::LevelFailed() {
    SendDesignEvent("level_failed");
    NubeloSdk::DefaultLevelFailed();
}

void Tarvex::SendDesignEvent(const std::string& eventName) {
    if (!NubeloSdk::IsInitialized()) {
        pending_.push_back(eventName);
        return;
    }
    SendPending();  // anything older goes first
    NubeloSdk::TrackDesignEvent(eventName, 0.0f);
}

void Tarvex::SendPending() {
    if (!NubeloSdk::IsInitialized()) return;
    // Taken out first, so an event sent from inside cannot be sent twice.
    std::vector<std::string> waiting;
    waiting.swap(pending_);
    for (const std::string& eventName : waiting) NubeloSdk::TrackDesignEvent(eventName, 0.0f);
}

void Tarvex::OnDisable() {
    // The oldest wait still on the SDK's event stops (a reset of the SDK may have ended some).
    initWaits_.erase(std::remove_if(initWaits_.begin(), initWaits_.end(),
                                    [](const engine::Connection& wait) { return !wait.Connected(); }),
                     initWaits_.end());
    if (!initWaits_.empty()) initWaits_.erase(initWaits_.begin());
}

}  // namespace game
