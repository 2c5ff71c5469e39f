/*
 * Writes a tune as tables of chords and lead notes and renders it to 16-bit samples. DrivingLoop
 * hands out one shared clip that carries Compose as its render function. Compose lays bass, chords
 * and drums bar by bar into one Synth buffer, adds the lead on top, then levels the mix and
 * converts it. Positions are in beats within a bar and become seconds through kBeat and kBar, so a
 * change of tempo moves every part together.
 */
#include "game/art/MusicArt.h"

#include <algorithm>
#include <cmath>

#include "game/art/Synth.h"

namespace game {

namespace {
using Wave = Synth::Wave;
using Env = Synth::Envelope;

// 0.5 s at 120 beats a minute, which makes a bar 2 s.
constexpr double kBeat = 60.0 / MusicArt::kBeatsPerMinute;  // s
constexpr double kBar = 4.0 * kBeat;

// A chord: the bass root and the three notes of the triad (MIDI numbers).
struct Chord {
    int bass;
    int notes[3];
};
// The triads are inverted so that the notes stay close from chord to chord: going from C to Am
// moves only the top note, from 67 to 69.
constexpr Chord C{48, {60, 64, 67}}, Am{45, {60, 64, 69}}, F{41, {60, 65, 69}}, G{43, {59, 62, 67}},
    Dm{50, {62, 65, 69}}, Em{40, {59, 64, 67}};
constexpr Chord kProgression[MusicArt::kBars] = {C, Am, F, G, C, Am, Dm, G, F, G, Em, Am, Dm, G, C, G};

// The lead: bar (from 0), beat in the bar, length in beats, MIDI note.
struct LeadNote {
    int bar;
    double beat, length;
    int note;
};
// The lengths in each bar add up to 4 beats, so the lead has no rests: bar 9 is 0.5 + 0.5 + 1 + 2.
// Keep bars below kBars, or a note would start after the end of the loop.
constexpr LeadNote kLead[] = {
    // verse
    {0, 0, 1, 76},
    {0, 1, 1, 79},
    {0, 2, 1.5, 84},
    {0, 3.5, 0.5, 83},
    {1, 0, 1, 81},
    {1, 1, 1, 76},
    {1, 2, 2, 72},
    {2, 0, 1, 77},
    {2, 1, 1, 81},
    {2, 2, 1.5, 84},
    {2, 3.5, 0.5, 81},
    {3, 0, 1.5, 79},
    {3, 1.5, 0.5, 77},
    {3, 2, 1, 76},
    {3, 3, 1, 74},
    {4, 0, 1, 76},
    {4, 1, 1, 79},
    {4, 2, 1, 84},
    {4, 3, 1, 86},
    {5, 0, 1.5, 84},
    {5, 1.5, 0.5, 83},
    {5, 2, 2, 81},
    {6, 0, 1, 77},
    {6, 1, 1, 81},
    {6, 2, 1, 86},
    {6, 3, 1, 84},
    {7, 0, 2, 83},
    {7, 2, 1, 79},
    {7, 3, 1, 74},
    // bridge
    {8, 0, 0.5, 81},
    {8, 0.5, 0.5, 84},
    {8, 1, 1, 81},
    {8, 2, 1, 77},
    {8, 3, 1, 72},
    {9, 0, 0.5, 79},
    {9, 0.5, 0.5, 83},
    {9, 1, 1, 86},
    {9, 2, 2, 83},
    {10, 0, 1, 79},
    {10, 1, 1, 76},
    {10, 2, 1, 71},
    {10, 3, 1, 76},
    {11, 0, 1.5, 81},
    {11, 1.5, 0.5, 79},
    {11, 2, 2, 76},
    {12, 0, 1, 77},
    {12, 1, 1, 74},
    {12, 2, 1, 77},
    {12, 3, 1, 81},
    {13, 0, 1, 79},
    {13, 1, 1, 83},
    {13, 2, 1, 86},
    {13, 3, 1, 83},
    {14, 0, 2, 84},
    {14, 2, 1, 79},
    {14, 3, 1, 76},
    {15, 0, 1, 74},
    {15, 1, 1, 79},
    {15, 2, 1, 83},
    {15, 3, 1, 86},
};

void Tone(Synth& s, double at, int note, double beats, float amplitude, Wave wave, double attack, double decay) {
    const double f = Synth::MidiToHz(note);
    const double length = beats * kBeat;
    s.Note(at, f, f, amplitude, wave, Env{attack, decay, length, std::min(0.05, length * 0.3)}, true);
}

void Bass(Synth& s, double bar, const Chord& chord) {
    // Root, a push on the "and" of 2, the fifth, the octave and the fifth again.
    const struct {
        double beat, length;
        int offset;
    } pattern[] = {{0, 0.9, 0}, {1.5, 0.45, 0}, {2, 0.9, 7}, {3, 0.45, 12}, {3.5, 0.45, 7}};
    // Offsets are semitones above the root; 7 is a fifth in major and minor chords alike, so one
    // pattern fits them all. Over C (48) it plays 48, 48, 55, 60, 55.
    for (const auto& p : pattern)
        Tone(s, bar + p.beat * kBeat, chord.bass + p.offset, p.length, 0.34f, Wave::Soft, 0.006, 0.35);
}

void Chords(Synth& s, double bar, const Chord& chord) {
    for (int n : chord.notes) Tone(s, bar, n, 4.0, 0.035f, Wave::Triangle, 0.25, 3.0);  // a soft pad
    for (double beat : {0.5, 1.5, 2.5, 3.5})                                            // off-beat stabs
        for (int n : chord.notes) Tone(s, bar + beat * kBeat, n + 12, 0.3, 0.04f, Wave::Sine, 0.003, 0.08);
}

void Drums(Synth& s, double bar, int index) {
    // Kick: the pitch drops from 130 to 42 Hz within the note.
    for (double beat : {0.0, 2.0})
        s.Note(bar + beat * kBeat, 130.0, 42.0, 0.7f, Wave::Sine, Env{0.002, 0.09, 0.3, 0.03}, true);
    // The second bar of each pair gets a softer extra kick on the "and" of 3.
    if (index % 2 == 1) s.Note(bar + 2.5 * kBeat, 130.0, 42.0, 0.45f, Wave::Sine, Env{0.002, 0.08, 0.25, 0.03}, true);
    for (double beat : {1.0, 3.0}) {  // snare: a snap of noise over a short tone
        s.Noise(bar + beat * kBeat, 0.32f, 5000.0f, Env{0.001, 0.07, 0.2, 0.03}, 900.0f, true);
        s.Note(bar + beat * kBeat, 200.0, 170.0, 0.18f, Wave::Sine, Env{0.001, 0.05, 0.15, 0.03}, true);
    }
    for (int eighth = 0; eighth < 8; ++eighth)  // hats, the off-beats a little louder
        s.Noise(bar + eighth * 0.5 * kBeat, eighth % 2 ? 0.12f : 0.07f, 9000.0f, Env{0.0005, 0.012, 0.05, 0.01},
                4500.0f, true);
}

constexpr double kLength = MusicArt::kBars * kBar;  // s

std::vector<int16_t> Compose() {
    Synth s(kLength, 2026);
    for (int bar = 0; bar < MusicArt::kBars; ++bar) {
        const double at = bar * kBar;
        Bass(s, at, kProgression[bar]);
        Chords(s, at, kProgression[bar]);
        Drums(s, at, bar);
    }
    for (const LeadNote& n : kLead) {
        // For example, bar 2, beat 3.5 starts at 2 * 2 + 3.5 * 0.5 = 5.75 s.
        const double at = n.bar * kBar + n.beat * kBeat;
        // Cutting 5 % off the length leaves a small gap, so that neighbouring notes stay distinct.
        // The quieter square layer below adds an edge that dies away sooner.
        Tone(s, at, n.note, n.length * 0.95, 0.16f, Wave::Triangle, 0.01, 0.6);
        Tone(s, at, n.note, n.length * 0.95, 0.05f, Wave::Square, 0.01, 0.4);
    }
    // Has to follow the last note and come before the conversion, because the summed parts have no
    // fixed peak until then.
    s.Normalize(0.85f);
    return engine::AudioClip::ToPcm(s.samples());
}
}  // namespace

std::shared_ptr<const engine::AudioClip> MusicArt::DrivingLoop() {
    static std::shared_ptr<const engine::AudioClip> clip;
    // Rendered when a sound device first asks for it (a headless run never does).
    if (!clip)
        clip = std::make_shared<engine::AudioClip>("Driving Music", int(std::lround(kLength * Synth::kRate)),
                                                   Synth::kRate, 1, &Compose);
    // The clip was given its sample count from kLength before any rendering, so Compose must fill
    // a buffer of that same length.
    return clip;
}

}  // namespace game
