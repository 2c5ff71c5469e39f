#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
uint64_t NextClipId() {
    static uint64_t next = 0;
    return ++next;
}
// The deferred clips whose samples are still to be made, oldest first. Never destroyed: clips
// kept in other files' statics are destroyed at exit after this file's, and each looks here.
std::vector<const AudioClip*>& Waiting() {
    static auto* waiting = new std::vector<const AudioClip*>();
    return *waiting;
}
void StopWaiting(const AudioClip* clip) {
    auto& w = Waiting();
    w.erase(std::remove(w.begin(), w.end(), clip), w.end());
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int frequency, int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frequency_(frequency),
      channels_(channels),
      id_(NextClipId()) {
    // Must come before the modulo below, which would divide by zero for zero channels.
    Check();
    if (samples_.size() % size_t(channels_) != 0)
        throw std::invalid_argument("AudioClip " + name_ + ": a stereo clip needs whole sample frames");
    // Frames count moments, not values: 88200 stereo samples make 44100 frames.
    frames_ = int(samples_.size()) / channels_;
}

AudioClip::AudioClip(std::string name, int sampleFrames, int frequency, int channels,
                     std::function<std::vector<int16_t>()> render)
    : name_(std::move(name)),
      render_(std::move(render)),
      frames_(sampleFrames),
      frequency_(frequency),
      channels_(channels),
      id_(NextClipId()) {
    Check();
    if (frames_ < 0) throw std::invalid_argument("AudioClip " + name_ + ": a negative length");
    if (!render_) throw std::invalid_argument("AudioClip " + name_ + ": a deferred clip needs its renderer");
    Waiting().push_back(this);
}

AudioClip::~AudioClip() {
    if (render_) StopWaiting(this);
}

bool AudioClip::RenderOneWaiting() {
    if (Waiting().empty()) return false;
    const AudioClip* next = Waiting().front();
    StopWaiting(next);  // tried once: one that fails to render is not tried again every frame
    next->samples();
    return true;
}

void AudioClip::Check() const {
    if (frequency_ <= 0) throw std::invalid_argument("AudioClip " + name_ + ": the sample rate must be positive");
    if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("AudioClip " + name_ + ": mono or stereo only");
}

const std::vector<int16_t>& AudioClip::samples() const {
    if (render_) {
        std::vector<int16_t> made = render_();
        render_ = nullptr;
        StopWaiting(this);
        // Whatever the renderer made, the clip stays as long as it said it was.
        made.resize(size_t(frames_) * size_t(channels_), 0);
        samples_ = std::move(made);
    }
    return samples_;
}

// Scaling by 32767 keeps both signs symmetric: 1.0 gives 32767, -1.0 gives -32767, 0.5 gives 16384
// after rounding, and 2.0 is clamped to 32767.
std::vector<int16_t> AudioClip::ToPcm(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, const std::vector<float>& samples, int frequency,
                                                int channels) {
    return std::make_shared<AudioClip>(std::move(name), ToPcm(samples), frequency, channels);
}

}  // namespace engine
