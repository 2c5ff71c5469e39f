#pragma once
// What the game carries from one scene to the next for the whole run of the app. Everything else
// lives in a scene (its objects and its systems) and goes with it when a level is reloaded; this
// is the one place that outlives it, each field with the reason it must. (The save's own memory
// of a record the disk refused, LiveRecord, stays with the save; the art's meshes and sounds,
// built once and never changed, stay in their makers' caches.)
#include <string>
#include <vector>

#include "engine/event/Connection.h"
#include "engine/event/Event.h"

namespace game {

struct SessionState {
    // The publisher's SDK starts once per run of the app, like the real SDK's singleton: a
    // reloaded level finds it started.
    bool sdkInitialized = false;
    // The SDK's initialised event: it belongs to the SDK, and who waits for it may have been
    // made in an earlier scene than the one it comes in.
    engine::Event<> sdkInitializedEvent;
    // Design events raised before the SDK was up, oldest first: they go out once it is, even
    // after a reload, so the first level start of a run is not lost.
    std::vector<std::string> pendingDesignEvents;
    // The publisher door's waits on the SDK's event, one per start of the door, oldest first
    // (after the event, so they go before it).
    std::vector<engine::Connection> sdkWaits;
    // How the haptics read the player's Vibration switch (handed in by the save record's owner,
    // which looks the record up in the scene of the moment): for the whole run, like the haptics.
    bool (*vibrationSwitch)() = nullptr;
    // The model template the next racer takes: the rotation goes on across levels, so each
    // level's racers start from the model the last level's stopped at.
    int racerModelIndex = 0;
    // The tutorial sent its racer off: the next fork a racer meets takes its second branch,
    // once. A level reloaded before that fork still owes it.
    bool tutorialForkPending = false;
    // A tester's --level N is the level of the run's first game scene only: the scenes that
    // follow a passed level (or a cheat's step) play on from the record.
    bool launchLevelTaken = false;
};

// The run's one holder; a test world starts from a fresh one.
inline SessionState& Session() {
    static SessionState state;
    return state;
}

// A new run of the game from its first state (a test world, a benchmark's fresh game).
inline void StartNewSession() {
    Session() = SessionState{};
}

inline engine::Event<>& SdkInitializedEvent() {
    return Session().sdkInitializedEvent;
}

}  // namespace game
