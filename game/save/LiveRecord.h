#pragma once
// The player's record as the game last had it, when the disk would not take it. It lives
// outside the scene: a scene load restores GameData from the file, and a file that a failed save
// left behind is stale, so the record kept here is taken instead and every completed level stays
// completed for the rest of the run. It is kept per data folder, and forgotten as soon as a save
// of that folder goes through (the file is then the record again).
#include <optional>
#include <string>

#include "game/save/UserData.h"

namespace game {

class LiveRecord {
public:
    // The record of `folder` that its last save could not write, if any.
    static std::optional<UserData> Unsaved(const std::string& folder);
    // A save of `record` to `folder` failed. True the first time since the folder last saved, so
    // the failure is said once (one log line, one notice on screen).
    static bool SaveFailed(const std::string& folder, const UserData& record);
    // A save to `folder` went through.
    static void Saved(const std::string& folder);
    // Forgets everything (tests).
    static void Reset();
};

}  // namespace game
