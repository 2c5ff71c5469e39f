#pragma once
// The one door to the publisher's services: it starts listening for the SDK's initialisation and
// forwards the save record and the preferences to SettingsUtils. The level analytics come later.
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "game/core/SettingsUtils.h"

namespace game {

class Tarvex : public engine::Component {
public:
    template <class T>
    static void SaveUserData(const std::string& key, const T& value) {
        SettingsUtils::Save(key, value);
    }
    template <class T>
    static std::optional<T> GetUserData(const std::string& key) {
        return SettingsUtils::Load<T>(key);
    }
    static void SavePrefData(const std::string& key, int value) { SettingsUtils::SaveToPref(key, value); }
    static std::string GetPrefStringData(const std::string& key) { return SettingsUtils::GetStringFromPrefs(key); }
    static int GetPrefIntData(const std::string& key) { return SettingsUtils::GetIntFromPrefs(key); }

    // Called each time GameData is enabled: listens for the SDK's initialisation unless it has
    // already happened.
    static void Init();
    static void OnNubeloInitialized();

    void OnDisable() override;

private:
    // The SDK's event takes member handlers; this one stands for the class-wide handler, so
    // adding and removing it compare like delegates.
    struct Listener {
        void Initialized() { OnNubeloInitialized(); }
    };
    static inline Listener listener_;
};

}  // namespace game
