#pragma once
// A small local stand-in for the publisher's ads-and-analytics SDK: it becomes initialised one
// frame after it first runs and raises its initialised event then. Its state is app-wide and
// survives scene reloads, like the real SDK's singleton. Its analytics go to the engine's
// analytics back end (by default a local file of JSON lines).
#include <string>

#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class NubeloSdk : public engine::Component {
public:
    static bool IsInitialized() { return initialized_; }
    static inline engine::Event<> OnInitialized;

    // Marks the SDK initialised and raises OnInitialized (once; later calls do nothing).
    static void Initialize();
    // Back to the state before start-up (tests).
    static void ResetForTests();

    // Analytics. Design events are the caller's to hold back until the SDK is initialised; the
    // default level events are taken at any time.
    static void TrackDesignEvent(const std::string& eventName, float eventValue);
    static void DefaultLevelStarted(int levelNumber);
    static void DefaultLevelCompleted();
    static void DefaultLevelFailed();

    void Start() override;

private:
    engine::Routine InitializeNextFrame();
    static inline bool initialized_ = false;
};

}  // namespace game
