#pragma once
// A sound: 16-bit PCM samples (interleaved when stereo) at a sample rate. Clips are made once
// (the game synthesises its own) and shared by every source that plays them; each clip has an
// id that is never reused, so a backend can cache its copy of the samples by id.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int frequency, int channels = 1);

    const std::string& name() const { return name_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int sampleFrames() const { return int(samples_.size()) / channels_; }
    // Seconds at pitch 1.
    float length() const { return float(sampleFrames()) / float(frequency_); }
    uint64_t id() const { return id_; }

    // A clip from floating-point samples in -1..1 (clipped outside).
    static std::shared_ptr<AudioClip> FromFloat(std::string name, const std::vector<float>& samples, int frequency,
                                                int channels = 1);

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int frequency_;
    int channels_;
    uint64_t id_;
};

}  // namespace engine
