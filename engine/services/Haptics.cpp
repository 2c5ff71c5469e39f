/*
 * Forwards calls to the installed backend, and does nothing without one.
 */
#include "engine/services/Haptics.h"

namespace engine {

void Haptics::Play(HapticKind kind) {
    if (backend_) backend_->Play(kind);
}

void Haptics::Update() {
    if (backend_) backend_->Update();
}

}  // namespace engine
