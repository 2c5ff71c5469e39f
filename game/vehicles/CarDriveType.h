#pragma once

namespace game {

// Which wheels the engine drives.
enum class CarDriveType { FrontWheelDrive = 0, RearWheelDrive = 1, FourWheelDrive = 2 };

}  // namespace game
