#pragma once
// A sound: 16-bit PCM samples (interleaved when stereo) at a sample rate. Clips are made once
// (the game synthesises its own) and shared by every source that plays them; each clip has an
// id that is never reused, so a backend can cache its copy of the samples by id.
// A long clip (the music) can be made deferred: its length is known at once, its samples are
// rendered the first time something asks for them. A run without sound never pays for them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int frequency, int channels = 1);
    // Deferred: `render` makes exactly `sampleFrames` frames when the samples are first read.
    AudioClip(std::string name, int sampleFrames, int frequency, int channels,
              std::function<std::vector<int16_t>()> render);

    const std::string& name() const { return name_; }
    const std::vector<int16_t>& samples() const;
    // False while a deferred clip's samples are still to be made.
    bool rendered() const { return !render_; }
    // Makes the samples of the deferred clip that has waited longest; false when none waits.
    // The sound device calls it once a frame after the first, so the game's clips are ready
    // before they are first heard without their making holding up the start.
    static bool RenderOneWaiting();

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int sampleFrames() const { return frames_; }
    // Seconds at pitch 1.
    float length() const { return float(sampleFrames()) / float(frequency_); }
    uint64_t id() const { return id_; }

    // A clip from floating-point samples in -1..1 (clipped outside).
    static std::shared_ptr<AudioClip> FromFloat(std::string name, const std::vector<float>& samples, int frequency,
                                                int channels = 1);

    static std::vector<int16_t> ToPcm(const std::vector<float>& samples);

private:
    void Check() const;

    std::string name_;
    mutable std::vector<int16_t> samples_;
    mutable std::function<std::vector<int16_t>()> render_;
    int frames_ = 0;
    int frequency_;
    int channels_;
    uint64_t id_;
};

}  // namespace engine
