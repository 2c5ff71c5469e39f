#pragma once
// The one door to the publisher's services: it starts listening for the SDK's initialisation,
// forwards the save record and the preferences to SettingsUtils, and sends the level analytics.
// Design events raised before the SDK is initialised wait here and go out, in order, once it
// is, so the first level start of a session is not lost.
#include <optional>
#include <string>
#include <vector>

#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "game/save/SettingsUtils.h"
#include "game/services/SessionState.h"

namespace game {

class Tarvex : public engine::Component {
public:
    template <class T>
    static void SaveUserData(const std::string& key, const T& value) {
        SettingsUtils::Save(key, value);
    }
    template <class T>
    static std::optional<T> GetUserData(const std::string& key, std::vector<std::string>* notes = nullptr) {
        return SettingsUtils::Load<T>(key, notes);
    }
    static void SavePrefData(const std::string& key, int value) { SettingsUtils::SaveToPref(key, value); }
    static std::string GetPrefStringData(const std::string& key) { return SettingsUtils::GetStringFromPrefs(key); }
    static int GetPrefIntData(const std::string& key) { return SettingsUtils::GetIntFromPrefs(key); }

    // Called each time GameData is enabled: listens for the SDK's initialisation unless it has
    // already happened.
    static void Init();
    static void OnNubeloInitialized();

    // Level analytics: the design event "level_started_<level>_attempt_<attempt>" (or
    // "level_completed", "level_failed"), then the SDK's default level event.
    static void LevelStarted(int levelNumber, int attempt);
    static void LevelCompleted();
    static void LevelFailed();

    // Design events waiting for the SDK, oldest first.
    static const std::vector<std::string>& PendingDesignEvents() { return Session().pendingDesignEvents; }

    void OnDisable() override;

private:
    static void SendDesignEvent(const std::string& eventName);
    static void SendPending();
};

}  // namespace game
