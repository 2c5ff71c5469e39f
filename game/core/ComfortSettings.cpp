/*
 * Keeps the comfort choices as integers in PlayerPrefs, with no copy held here. Setters go through
 * Store, while getters check what comes back, so a bad stored number never reaches a caller as an
 * enum or text size.
 */
#include "game/core/ComfortSettings.h"

#include "engine/log/Debug.h"
#include "engine/storage/PlayerPrefs.h"

namespace game {

namespace {
// An outside value gives the fallback, not the nearest bound: a stick side of 7 reads as 0
// (Floating), not 2. The bounds passed in must match the enum, as the callers cast the result
// unchecked.
int Read(const char* key, int lo, int hi, int fallback) {
    const int v = engine::PlayerPrefs::GetInt(key, fallback);
    return v < lo || v > hi ? fallback : v;
}
}  // namespace

void ComfortSettings::Store(const char* key, int value) {
    // A preference the disk refuses still acts for this run (the value is kept in memory).
    try {
        engine::PlayerPrefs::SetInt(key, value);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("ComfortSettings : ") + key + " is not stored: " + e.what());
    }
}

ComfortSettings::StickSide ComfortSettings::stickSide() {
    return StickSide(Read(kStickSideKey, 0, 2, 0));
}
void ComfortSettings::SetStickSide(StickSide side) {
    Store(kStickSideKey, int(side));
}

ComfortSettings::Steering ComfortSettings::steering() {
    return Steering(Read(kSteeringKey, 0, 1, 0));
}
void ComfortSettings::SetSteering(Steering steering) {
    Store(kSteeringKey, int(steering));
}

// Only three sizes exist, so a range check would not do: 140 lies between two of them and reads as
// 100.
int ComfortSettings::textSize() {
    const int v = engine::PlayerPrefs::GetInt(kTextSizeKey, 100);
    return v == 125 || v == 150 ? v : 100;
}
void ComfortSettings::SetTextSize(int percent) {
    Store(kTextSizeKey, percent == 125 || percent == 150 ? percent : 100);
}

bool ComfortSettings::reduceMotion() {
    return Read(kReduceMotionKey, 0, 1, 0) == 1;
}
void ComfortSettings::SetReduceMotion(bool on) {
    Store(kReduceMotionKey, on ? 1 : 0);
}

bool ComfortSettings::plainHitBar() {
    return Read(kPlainHitBarKey, 0, 1, 0) == 1;
}
void ComfortSettings::SetPlainHitBar(bool on) {
    Store(kPlainHitBarKey, on ? 1 : 0);
}

}  // namespace game
