#pragma once
// Short vibrations for the moments the player should feel: a tap on a switch, a hit dash, its
// impact, a passed level. Each plays only while the player's Vibration setting is on (and not
// at all before the save record is there to say so). The owner of the save record hands in how
// to read that switch.
#include "engine/scene/Component.h"
#include "engine/services/HapticKind.h"

namespace game {

class HapticManager : public engine::Component {
public:
    static void HapticSuperLight();   // Selection
    static void HapticLight();        // LightImpact: the settings switches
    static void HapticMedium();       // MediumImpact: buttons, purchases, the start of a hit dash
    static void HapticHeavy();        // HeavyImpact: a hit dash striking the racer
    static void HapticLevelPassed();  // Success
    static void HapticGameOver();     // Failure

    // How to read the Vibration switch: true while it is on; false while it is off or no save
    // record is there. Until one is given, nothing plays.
    using VibrationSwitch = bool (*)();
    static void ReadVibrationFrom(VibrationSwitch isOn);

private:
    static void Play(engine::HapticKind kind);
};

}  // namespace game
