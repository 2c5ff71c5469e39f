/*
 * Turns the start of each frame into one Haptics::Update call.
 */
#include "engine/services/HapticsSystem.h"

#include "engine/services/Haptics.h"

namespace engine {

void HapticsSystem::BeginFrame() {
    Haptics::Update();
}

}  // namespace engine
