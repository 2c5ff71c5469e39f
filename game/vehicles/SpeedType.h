#pragma once

namespace game {

// Unit of a car's top speed.
enum class SpeedType { MPH = 0, KPH = 1 };

}  // namespace game
