/*
 * Mixes notes and filtered noise additively into one mono float buffer, then filters and scales
 * that buffer in place. Note and Noise shape each sample with Level and hand it to Add, which
 * wraps or drops what falls outside the buffer. LowPass and Normalize act on whatever has been
 * mixed so far, so they belong after the sources. Noise draws on the seeded state, so for one seed
 * the order of calls shapes the sound.
 */
#include "game/art/Synth.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr double kTwoPi = 6.283185307179586;

float OnePoleCoefficient(float cutoffHz) {
    // The share of the gap to the input that the filter closes per sample: 1400 Hz at 22050
    // samples per second gives about 0.33.
    return float(1.0 - std::exp(-kTwoPi * double(cutoffHz) / Synth::kRate));
}
}  // namespace

// Xorshift can never leave a state of zero, so seed 0 becomes 1.
Synth::Synth(double seconds, uint32_t seed) : samples_(size_t(Frames(seconds)), 0.0f), state_(seed ? seed : 1) {}

int Synth::Frames(double seconds) {
    return int(std::max(1.0, std::round(seconds * kRate)));
}

float Synth::Random() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) / 2147483648.0f - 1.0f;
}

float Synth::Oscillator(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return float(std::sin(kTwoPi * p));
        case Wave::Triangle:
            return float(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Wave::Square:
            return p < 0.5 ? 0.8f : -0.8f;
        case Wave::Soft: {
            double v = 0.0;
            for (int k = 1; k <= 6; ++k) v += std::sin(kTwoPi * p * k) / k;
            return float(v * 0.55);
        }
    }
    return 0.0f;
}

double Synth::Level(const Envelope& env, double t) {
    if (t < 0.0 || t >= env.length) return 0.0;
    // An attack of 0 skips the division and starts at full level.
    double level = t < env.attack ? t / env.attack : std::exp(-(t - env.attack) / std::max(env.decay, 1e-4));
    const double left = env.length - t;
    if (left < env.release) level *= left / env.release;
    return level;
}

void Synth::Add(long index, float value, bool wrap) {
    const long n = long(samples_.size());
    // The second modulo handles negative indices: with n = 100, -30 becomes 70.
    if (wrap) index = ((index % n) + n) % n;
    if (index >= 0 && index < n) samples_[size_t(index)] += value;
}

void Synth::Note(double start, double f0, double f1, float amplitude, Wave wave, const Envelope& env, bool wrap) {
    const long first = long(std::lround(start * kRate));
    const long count = long(env.length * kRate);
    // Both frequencies must be above 0. The glide is even in pitch: 100 to 400 Hz passes 200 Hz
    // halfway.
    const double ratio = std::log(f1 / f0);
    double phase = 0.0;
    for (long i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double f = f0 * std::exp(ratio * t / env.length);
        Add(first + i, amplitude * float(Level(env, t)) * Oscillator(wave, phase), wrap);
        // Phase is summed step by step, so the changing frequency never makes the wave jump.
        phase += f / kRate;
    }
}

void Synth::Noise(double start, float amplitude, float cutoffHz, const Envelope& env, float lowCutHz, bool wrap) {
    const long first = long(std::lround(start * kRate));
    const long count = long(env.length * kRate);
    const float a = OnePoleCoefficient(cutoffHz);
    // With b at 0, `lowest` stays 0 and nothing is cut from below.
    const float b = lowCutHz > 0.0f ? OnePoleCoefficient(lowCutHz) : 0.0f;
    float low = 0.0f, lowest = 0.0f;
    for (long i = 0; i < count; ++i) {
        low += a * (Random() - low);
        lowest += b * (low - lowest);
        const double t = double(i) / kRate;
        Add(first + i, amplitude * float(Level(env, t)) * (low - lowest), wrap);
    }
}

void Synth::LowPass(float cutoffHz) {
    const float a = OnePoleCoefficient(cutoffHz);
    // Two passes round the buffer, so a loop's end flows into its start without a step.
    float y = 0.0f;
    // The first pass only settles y; the second writes.
    for (int pass = 0; pass < 2; ++pass)
        for (float& s : samples_) {
            y += a * (s - y);
            if (pass == 1) s = y;
        }
}

void Synth::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0.0f) return;
    const float gain = peak / loudest;
    for (float& s : samples_) s *= gain;
}

std::shared_ptr<engine::AudioClip> Synth::ToClip(const std::string& name) const {
    return engine::AudioClip::FromFloat(name, samples_, kRate);
}

}  // namespace game
