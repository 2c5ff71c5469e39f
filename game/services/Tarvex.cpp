#include "game/services/Tarvex.h"

#include "engine/log/Debug.h"
#include "game/services/NubeloSdk.h"

namespace game {

// The SDK's event takes member handlers; this one stands for the class-wide handler.
void SessionState::SdkListener::Initialized() {
    Tarvex::OnNubeloInitialized();
}

void Tarvex::Init() {
    if (NubeloSdk::IsInitialized()) {
        SendPending();
        return;
    }
    NubeloSdk::OnInitialized.Add(&Session().sdkListener, &SessionState::SdkListener::Initialized);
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
    NubeloSdk::OnInitialized.Remove(&Session().sdkListener, &SessionState::SdkListener::Initialized);
}

}  // namespace game
