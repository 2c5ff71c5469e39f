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
    Session().sdkWaits.push_back(NubeloSdk::onInitialized.Connect([] { OnNubeloInitialized(); }));
}

void Tarvex::OnNubeloInitialized() {
    engine::Debug::Log("Tarvex : OnNubeloInitialized");
    SendPending();
}

void Tarvex::LevelStarted(int levelNumber, int attempt) {
    SendDesignEvent(engine::Format("level_started_{0}_attempt_{1}", levelNumber, attempt));
    // Not queued: before initialisation this reaches the back end at once, ahead of the design
    // event that still waits in pending_.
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
        Session().pendingDesignEvents.push_back(eventName);
        return;
    }
    SendPending();  // anything older goes first
    NubeloSdk::TrackDesignEvent(eventName, 0.0f);
}

void Tarvex::SendPending() {
    if (!NubeloSdk::IsInitialized()) return;
    // Taken out first, so an event sent from inside cannot be sent twice.
    std::vector<std::string> waiting;
    waiting.swap(Session().pendingDesignEvents);
    for (const std::string& eventName : waiting) NubeloSdk::TrackDesignEvent(eventName, 0.0f);
}

void Tarvex::OnDisable() {
    // The oldest wait still on the SDK's event stops (a reset of the SDK may have ended some).
    std::vector<engine::Connection>& waits = Session().sdkWaits;
    waits.erase(std::remove_if(waits.begin(), waits.end(),
                               [](const engine::Connection& wait) { return !wait.Connected(); }),
                waits.end());
    if (!waits.empty()) waits.erase(waits.begin());
}

}  // namespace game
