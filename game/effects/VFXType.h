#pragma once
// A kind of pooled visual effect: the row index of its entry in VFXData, counted from 0.
#include <cstdint>

namespace game {

enum class VFXType : int32_t {};

}  // namespace game
