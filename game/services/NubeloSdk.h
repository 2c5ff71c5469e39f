#pragma once
// A small local stand-in for the publisher's ads-and-analytics SDK: it becomes initialised one
// frame after it first runs and raises its initialised event then. Its state is app-wide and
// survives scene reloads, like the real SDK's singleton (it is kept in the session's state). Its
// analytics go to the engine's analytics back end (by default a local file of JSON lines).
#include <string>

#include "engine/event/EventAccessor.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/services/SessionState.h"

namespace game {

class NubeloSdk : public engine::Component {
public:
    static bool IsInitialized() { return Session().sdkInitialized; }
    static constexpr engine::EventAccessor<&SdkInitializedEvent> onInitialized{};

    // Marks the SDK initialised and raises onInitialized (once; later calls do nothing).
    static void Initialize();

    // Analytics. Design events are the caller's to hold back until the SDK is initialised; the
    // default level events are taken at any time.
    static void TrackDesignEvent(const std::string& eventName, float eventValue);
    static void DefaultLevelStarted(int levelNumber);
    static void DefaultLevelCompleted();
    static void DefaultLevelFailed();

    void Start() override;

private:
    engine::Routine InitializeNextFrame();
};

}  // namespace game
