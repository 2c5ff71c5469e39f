#include "game/art/SoundArt.h"

#include <cmath>
#include <map>

#include "game/art/Synth.h"

namespace game {

namespace {
using Wave = Synth::Wave;
using Env = Synth::Envelope;
constexpr double kTwoPi = 6.283185307179586;

// How a clip is made: its synthesiser's length and seed, and what is played into it.
struct Recipe {
    const char* name;
    double seconds;
    uint32_t seed;
    void (*make)(Synth&);
};

// Each clip is asked for while the scene is built but made only when first heard, or by the
// sound device in the frames after the first one (engine::AudioClip's deferred clips), so the
// synthesis keeps off the wait for the first frame; then shared.
SoundArt::Clip Once(const Recipe& recipe) {
    static std::map<const Recipe*, SoundArt::Clip> made;
    SoundArt::Clip& clip = made[&recipe];
    if (!clip)
        clip = std::make_shared<engine::AudioClip>(recipe.name, Synth::Frames(recipe.seconds), Synth::kRate, 1,
                                                   [r = &recipe] {
                                                       Synth s(r->seconds, r->seed);
                                                       r->make(s);
                                                       return engine::AudioClip::ToPcm(s.samples());
                                                   });
    return clip;
}

void MakeEngineHum(Synth& s) {
    // One second holding whole cycles of everything, so it loops without a seam: a 60 Hz
    // fundamental with falling harmonics, pulsed 30 times a second like firing cylinders.
    auto& out = s.samples();
    const double amps[] = {1.0, 0.8, 0.55, 0.5, 0.3, 0.25, 0.15, 0.1};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / Synth::kRate;
        double v = 0.0;
        for (int k = 1; k <= 8; ++k) v += amps[k - 1] * std::sin(kTwoPi * 60.0 * k * t + k * 0.7);
        const double firing = 0.7 + 0.3 * std::sin(kTwoPi * 30.0 * t);
        out[i] = float(v * firing * 0.25) + 0.08f * s.Random();
    }
    // Three poles: at full revs the hum plays 2.2 times faster, and one pole let its hiss reach
    // past 12 kHz there.
    for (int pole = 0; pole < 3; ++pole) s.LowPass(1400.0f);
    s.Normalize(0.8f);
}

void MakeTyreSkid(Synth& s) {
    // Rubber squeal: a 1 kHz tone wobbling six times a second over hissing noise.
    auto& out = s.samples();
    float low = 0.0f, lowest = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / Synth::kRate;
        const double phase = 1000.0 * t + 40.0 / (kTwoPi * 6.0) * std::sin(kTwoPi * 6.0 * t);  // cycles, 1000 Hz +- 40
        const float tone = float(std::sin(kTwoPi * phase) + 0.3 * std::sin(kTwoPi * 2.0 * phase));
        low += 0.45f * (s.Random() - low);
        lowest += 0.08f * (low - lowest);
        out[i] = 0.35f * tone + 0.9f * (low - lowest);
    }
    s.Normalize(0.7f);
}

void MakeHitImpact(Synth& s) {
    s.Note(0.0, 150.0, 45.0, 0.9f, Wave::Sine, Env{0.002, 0.09, 0.4, 0.05});  // the thump
    s.Noise(0.0, 0.8f, 3200.0f, Env{0.001, 0.05, 0.3, 0.05});                 // the crunch
    for (double f : {430.0, 1130.0, 1790.0, 2510.0})                          // bent metal
        s.Note(0.004, f, f * 0.97, 0.12f, Wave::Triangle, Env{0.001, 0.12, 0.45, 0.05});
    s.Normalize(0.9f);
}

void MakeWeakHitImpact(Synth& s) {
    s.Note(0.0, 110.0, 70.0, 0.8f, Wave::Sine, Env{0.003, 0.05, 0.18, 0.04});  // a soft knock
    s.Noise(0.0, 0.35f, 900.0f, Env{0.001, 0.03, 0.1, 0.03});                  // a dull scuff
    s.Normalize(0.6f);
}

void MakeWreckExplosion(Synth& s) {
    s.Noise(0.0, 1.0f, 5000.0f, Env{0.001, 0.06, 0.4, 0.1});               // the crack
    s.Noise(0.0, 1.2f, 700.0f, Env{0.01, 0.55, 2.2, 0.4});                 // the blast
    s.Note(0.0, 70.0, 28.0, 0.9f, Wave::Sine, Env{0.005, 0.5, 1.8, 0.3});  // the rumble
    for (int i = 0; i < 14; ++i) {                                         // debris and crackle
        const double at = 0.15 + 1.4 * (0.5 + 0.5 * s.Random());
        s.Noise(at, 0.35f * (0.5f + 0.5f * s.Random()), 2500.0f, Env{0.001, 0.015, 0.06, 0.01});
    }
    s.Normalize(0.95f);
}

void MakeCoin(Synth& s) {
    s.Note(0.0, 987.77, 987.77, 0.5f, Wave::Square, Env{0.002, 1.0, 0.075, 0.01});  // B5
    s.Note(0.0, 987.77, 987.77, 0.4f, Wave::Triangle, Env{0.002, 1.0, 0.075, 0.01});
    s.Note(0.075, 1318.5, 1318.5, 0.45f, Wave::Square, Env{0.002, 0.14, 0.42, 0.05});  // E6
    s.Note(0.075, 1318.5, 1318.5, 0.4f, Wave::Triangle, Env{0.002, 0.14, 0.42, 0.05});
    s.LowPass(6000.0f);
    s.Normalize(0.7f);
}

void MakeButtonClick(Synth& s) {
    s.Note(0.0, 2200.0, 1600.0, 0.8f, Wave::Sine, Env{0.0005, 0.008, 0.05, 0.005});
    s.Noise(0.0, 0.4f, 6000.0f, Env{0.0002, 0.003, 0.02, 0.005});
    s.Normalize(0.6f);
}

void MakePurchase(Synth& s) {
    // A quick rising arpeggio and a ringing bell: C6 E6 G6, then C7 over G6.
    s.Noise(0.0, 0.3f, 4000.0f, Env{0.001, 0.02, 0.08, 0.02}, 800.0f);
    const double notes[] = {1046.5, 1318.5, 1568.0};
    for (int i = 0; i < 3; ++i)
        s.Note(0.05 + 0.06 * i, notes[i], notes[i], 0.35f, Wave::Triangle, Env{0.002, 0.08, 0.2, 0.04});
    for (double f : {1568.0, 2093.0}) s.Note(0.23, f, f, 0.35f, Wave::Sine, Env{0.002, 0.3, 0.75, 0.1});
    s.Note(0.23, 2093.0 * 2.76, 2093.0 * 2.76, 0.06f, Wave::Sine, Env{0.001, 0.08, 0.3, 0.05});  // the bell's shimmer
    s.Normalize(0.75f);
}

void MakeLevelPassed(Synth& s) {
    // A little fanfare in C: G4 C5 E5, G5, then the C major chord ringing out.
    const double run[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) {
        const double f = Synth::MidiToHz(run[i]);
        s.Note(0.13 * i, f, f, 0.3f, Wave::Triangle, Env{0.004, 0.3, 0.13, 0.03});
        s.Note(0.13 * i, f, f, 0.12f, Wave::Square, Env{0.004, 0.3, 0.13, 0.03});
    }
    const double g5 = Synth::MidiToHz(79);
    s.Note(0.39, g5, g5, 0.3f, Wave::Triangle, Env{0.004, 0.5, 0.3, 0.05});
    s.Note(0.39, g5, g5, 0.12f, Wave::Square, Env{0.004, 0.5, 0.3, 0.05});
    for (double n : {60.0, 64.0, 67.0, 72.0, 84.0}) {
        const double f = Synth::MidiToHz(n);
        s.Note(0.69, f, f, 0.22f, Wave::Triangle, Env{0.01, 0.6, 1.3, 0.3});
        s.Note(0.69, f, f * 1.004, 0.06f, Wave::Square, Env{0.01, 0.4, 1.3, 0.3});
    }
    s.LowPass(5000.0f);
    s.Normalize(0.8f);
}

void MakeSpawn(Synth& s, int variant) {
    const double base[] = {300.0, 400.0, 520.0};
    const double from = base[variant];
    s.Note(0.0, from, from * 3.0, 0.4f, Wave::Sine, Env{0.15, 0.25, 0.5, 0.15});
    s.Note(0.0, from * 1.5, from * 4.5, 0.12f, Wave::Triangle, Env{0.15, 0.25, 0.5, 0.15});
    s.Noise(0.0, 0.25f, 3000.0f, Env{0.2, 0.2, 0.5, 0.2}, 600.0f);
    s.Normalize(0.6f);
}
void MakeSpawn1(Synth& s) {
    MakeSpawn(s, 0);
}
void MakeSpawn2(Synth& s) {
    MakeSpawn(s, 1);
}
void MakeSpawn3(Synth& s) {
    MakeSpawn(s, 2);
}

const Recipe kEngineHum{"Engine Hum", 1.0, 11, MakeEngineHum};
const Recipe kTyreSkid{"Tyre Skid", 1.0, 23, MakeTyreSkid};
const Recipe kHitImpact{"Hit Impact", 0.5, 37, MakeHitImpact};
const Recipe kWeakHitImpact{"Weak Hit Impact", 0.3, 43, MakeWeakHitImpact};
const Recipe kWreckExplosion{"Wreck Explosion", 2.2, 41, MakeWreckExplosion};
const Recipe kCoin{"Coin", 0.5, 5, MakeCoin};
const Recipe kButtonClick{"Button Click", 0.06, 3, MakeButtonClick};
const Recipe kPurchase{"Purchase", 1.0, 9, MakePurchase};
const Recipe kLevelPassed{"Level Passed", 2.0, 13, MakeLevelPassed};
const Recipe kSpawn[3] = {
    {"Spawn 1", 0.55, 17, MakeSpawn1}, {"Spawn 2", 0.55, 18, MakeSpawn2}, {"Spawn 3", 0.55, 19, MakeSpawn3}};
}  // namespace

SoundArt::Clip SoundArt::EngineHum() {
    return Once(kEngineHum);
}
SoundArt::Clip SoundArt::TyreSkid() {
    return Once(kTyreSkid);
}
SoundArt::Clip SoundArt::HitImpact() {
    return Once(kHitImpact);
}
SoundArt::Clip SoundArt::WeakHitImpact() {
    return Once(kWeakHitImpact);
}
SoundArt::Clip SoundArt::WreckExplosion() {
    return Once(kWreckExplosion);
}
SoundArt::Clip SoundArt::Coin() {
    return Once(kCoin);
}
SoundArt::Clip SoundArt::ButtonClick() {
    return Once(kButtonClick);
}
SoundArt::Clip SoundArt::Purchase() {
    return Once(kPurchase);
}
SoundArt::Clip SoundArt::LevelPassed() {
    return Once(kLevelPassed);
}
SoundArt::Clip SoundArt::Spawn(int variant) {
    return Once(kSpawn[variant <= 0 ? 0 : variant == 1 ? 1 : 2]);
}

}  // namespace game
