#pragma once
// Keeps every haptic it is asked to play, in order, so a test can check what the player felt.
#include <vector>

#include "engine/services/HapticsBackend.h"

namespace engine {

class RecordingHaptics : public HapticsBackend {
public:
    void Play(HapticKind kind) override { played.push_back(kind); }
    std::vector<HapticKind> played;
};

}  // namespace engine
