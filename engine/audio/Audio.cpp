/*
 * Holds the output shared by the process and makes the silent backend on first use, so backend()
 * can hand out a reference even after SetBackend(nullptr). The pause state lives here and is
 * passed to each new backend.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioBackend.h"

namespace engine {

AudioBackend& Audio::backend() {
    if (!backend_) {
        backend_ = std::make_unique<NullAudioBackend>();
        backend_->SetPaused(paused_);
    }
    return *backend_;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    // Makes the voice ids that sources still hold stale.
    ++generation_;
    if (backend_) backend_->SetPaused(paused_);
}

void Audio::SetListener(const Vector3& position, const Quaternion& rotation) {
    listenerPosition_ = position;
    listenerRotation_ = rotation;
}

void Audio::SetPaused(bool paused) {
    paused_ = paused;
    backend().SetPaused(paused);
}

}  // namespace engine
