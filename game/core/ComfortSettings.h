#pragma once
// The player's comfort choices, the Controls part of the settings: where the driving stick
// sits, how it steers, the interface's text size, less motion on screen, and a hit bar that reads
// without colour. They live in the preferences ("prefs.json"), not in the save record, and are read
// where they act (every physics step for the steering, at each shake for the camera), so a change
// acts at once. A stored value out of its range reads as the default.
#include <string>

namespace game {

class ComfortSettings {
public:
    enum class StickSide { Floating = 0, Left = 1, Right = 2 };  // floating: where the thumb lands
    // CarRelative: up drives on, sideways turns the car (the default). PointToSteer: the stick's
    // direction on the screen is the way the car should go; the game steers it round to that way.
    enum class Steering { CarRelative = 0, PointToSteer = 1 };

    static constexpr const char* kStickSideKey = "controls.stickSide";
    static constexpr const char* kSteeringKey = "controls.steering";
    static constexpr const char* kTextSizeKey = "controls.textSize";
    static constexpr const char* kReduceMotionKey = "controls.reduceMotion";
    static constexpr const char* kPlainHitBarKey = "controls.plainHitBar";

    static StickSide stickSide();
    static void SetStickSide(StickSide side);
    static Steering steering();
    static void SetSteering(Steering steering);
    // Percent: 100, 125 or 150.
    static int textSize();
    static void SetTextSize(int percent);
    // No camera shake, punch or zoom, no speed lines.
    static bool reduceMotion();
    static void SetReduceMotion(bool on);
    // Each hit-bar segment shows its multiplier and a height step, so the best one stands out in
    // grey.
    static bool plainHitBar();
    static void SetPlainHitBar(bool on);

private:
    static void Store(const char* key, int value);
};

}  // namespace game
