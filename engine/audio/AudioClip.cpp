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
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int frequency, int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frequency_(frequency),
      channels_(channels),
      id_(NextClipId()) {
    if (frequency_ <= 0) throw std::invalid_argument("AudioClip " + name_ + ": the sample rate must be positive");
    if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("AudioClip " + name_ + ": mono or stereo only");
    if (samples_.size() % size_t(channels_) != 0)
        throw std::invalid_argument("AudioClip " + name_ + ": a stereo clip needs whole sample frames");
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, const std::vector<float>& samples, int frequency,
                                                int channels) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm), frequency, channels);
}

}  // namespace engine
