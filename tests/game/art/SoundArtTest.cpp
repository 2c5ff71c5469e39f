#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "game/art/MusicArt.h"
#include "game/art/SoundArt.h"

using game::SoundArt;

namespace {

double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(std::max<size_t>(to - from, 1))) / 32768.0;
}

// Every clip is audible and unclipped; the loops join their end to their start without a click,
// and the music is its sixteen bars long and busy all the way through (no silent stretch).
TEST(SoundArt, ClipsAreAudibleAndLoopsAreSeamless) {
    struct Case {
        SoundArt::Clip clip;
        bool loop;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {SoundArt::EngineHum(), true, 0.5f, 2.0f},
        {SoundArt::TyreSkid(), true, 0.5f, 2.0f},
        {SoundArt::HitImpact(), false, 0.2f, 1.0f},
        {SoundArt::WeakHitImpact(), false, 0.15f, 0.5f},
        {SoundArt::WreckExplosion(), false, 1.0f, 3.0f},
        {SoundArt::Coin(), false, 0.2f, 1.0f},
        {SoundArt::ButtonClick(), false, 0.02f, 0.2f},
        {SoundArt::Purchase(), false, 0.3f, 1.5f},
        {SoundArt::LevelPassed(), false, 1.0f, 3.0f},
        {SoundArt::Spawn(0), false, 0.2f, 1.0f},
        {SoundArt::Spawn(2), false, 0.2f, 1.0f},
        {game::MusicArt::DrivingLoop(), true, 31.9f, 32.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip->name());
        const auto& s = c.clip->samples();
        EXPECT_GE(c.clip->length(), c.minSeconds);
        EXPECT_LE(c.clip->length(), c.maxSeconds);
        EXPECT_GT(Rms(s, 0, s.size()), 0.02);
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
        EXPECT_LT(peak, 32767);
        if (c.loop) {  // the seam jumps no more than the clip does anywhere else
            int step = 0;
            for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(int(s[i]) - int(s[i - 1])));
            EXPECT_LE(std::abs(int(s.back()) - int(s.front())), step);
        }
    }
    const auto& music = game::MusicArt::DrivingLoop()->samples();
    const size_t second = size_t(game::MusicArt::DrivingLoop()->frequency());
    for (size_t at = 0; at + second <= music.size(); at += second) EXPECT_GT(Rms(music, at, at + second), 0.03) << at;
    EXPECT_EQ(SoundArt::Coin(), SoundArt::Coin());  // made once
}

}  // namespace
