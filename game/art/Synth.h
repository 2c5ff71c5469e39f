#pragma once
// A small sound synthesiser for the game's clips: notes of a few waveforms with a pitch glide
// and an attack / exponential decay envelope, filtered noise bursts, and a one-pole low-pass,
// mixed into a mono buffer. Loops are made by wrapping what runs past the end back to the start.
// Its noise has a random source of its own, so making sounds never disturbs the game's seed.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

class Synth {
public:
    static constexpr int kRate = 22050;                // samples per second
    enum class Wave { Sine, Triangle, Square, Soft };  // Soft: the first harmonics of a saw

    struct Envelope {
        double attack = 0.005;  // s to full level
        double decay = 0.2;     // s for the level to fall to 1/e after the attack
        double length = 0.5;    // s the note sounds; it fades out over its last `release` s
        double release = 0.02;
    };

    explicit Synth(double seconds, uint32_t seed = 1);
    // The samples a synthesiser of `seconds` holds (at least one).
    static int Frames(double seconds);

    double seconds() const { return double(samples_.size()) / kRate; }
    std::vector<float>& samples() { return samples_; }

    static float Oscillator(Wave wave, double phase);  // phase in cycles
    static double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

    // A note from `start` s gliding exponentially from f0 to f1 Hz over its length.
    void Note(double start, double f0, double f1, float amplitude, Wave wave, const Envelope& env, bool wrap = false);
    // Noise through a low-pass at `cutoffHz` (and a high-pass at `lowCutHz` when above 0).
    void Noise(double start, float amplitude, float cutoffHz, const Envelope& env, float lowCutHz = 0.0f,
               bool wrap = false);
    void LowPass(float cutoffHz);
    // Scales the buffer so its loudest sample reaches `peak`.
    void Normalize(float peak);

    std::shared_ptr<engine::AudioClip> ToClip(const std::string& name) const;

    float Random();  // -1..1

private:
    static double Level(const Envelope& env, double t);
    void Add(long index, float value, bool wrap);

    std::vector<float> samples_;
    uint32_t state_;
};

}  // namespace game
