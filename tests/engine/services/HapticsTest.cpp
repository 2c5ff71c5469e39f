// The gamepad rumble's patterns: every kind is short, later pulses wait for their time, and a new
// haptic cuts off what is left of the last one.
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/GamepadRumbleHaptics.h"

namespace {

using engine::GamepadRumbleHaptics;
using engine::HapticKind;

class FakePad : public GamepadRumbleHaptics {
public:
    uint64_t now = 1000;
    bool connected = true;
    std::vector<uint32_t> sentAt;  // ms after the first Play

protected:
    uint64_t NowMs() const override { return now; }
    bool SendRumble(uint16_t, uint16_t, uint32_t) override {
        if (connected) sentAt.push_back(uint32_t(now - 1000));
        return connected;
    }
};

TEST(GamepadRumble, EveryKindIsAShortPatternThatMovesTheMotors) {
    for (HapticKind kind : {HapticKind::Selection, HapticKind::Success, HapticKind::Failure, HapticKind::LightImpact,
                            HapticKind::MediumImpact, HapticKind::HeavyImpact}) {
        const auto& pattern = GamepadRumbleHaptics::Pattern(kind);
        ASSERT_FALSE(pattern.empty());
        EXPECT_EQ(pattern.front().atMs, 0u);  // felt at once
        const auto& last = pattern.back();
        EXPECT_LE(last.atMs + last.lengthMs, 700u);
        for (const auto& pulse : pattern) EXPECT_GT(pulse.low + pulse.high, 0);
    }
    // The impacts grow with their strength.
    EXPECT_LT(GamepadRumbleHaptics::Pattern(HapticKind::LightImpact)[0].low,
              GamepadRumbleHaptics::Pattern(HapticKind::MediumImpact)[0].low);
    EXPECT_LT(GamepadRumbleHaptics::Pattern(HapticKind::MediumImpact)[0].low,
              GamepadRumbleHaptics::Pattern(HapticKind::HeavyImpact)[0].low);
}

TEST(GamepadRumble, LaterPulsesWaitForTheirTimeAndANewHapticReplacesTheRest) {
    FakePad pad;
    const auto& failure = GamepadRumbleHaptics::Pattern(HapticKind::Failure);
    ASSERT_GE(failure.size(), 2u);
    pad.Play(HapticKind::Failure);
    EXPECT_EQ(pad.sentAt, (std::vector<uint32_t>{0}));
    pad.now = 1000 + failure[1].atMs - 1;
    pad.Update();
    EXPECT_EQ(pad.sentAt.size(), 1u);
    pad.now = 1000 + failure[1].atMs;
    pad.Update();
    EXPECT_EQ(pad.sentAt.size(), 2u);

    pad.Play(HapticKind::HeavyImpact);  // one pulse, and nothing of the failure after it
    pad.now += 2000;
    pad.Update();
    EXPECT_EQ(pad.sentAt.size(), 3u);
}

TEST(GamepadRumble, WithoutAGamepadNothingIsLeftWaiting) {
    FakePad pad;
    pad.connected = false;
    pad.Play(HapticKind::Success);
    pad.connected = true;  // plugged in later: the old pattern does not come back
    pad.now += 1000;
    pad.Update();
    EXPECT_TRUE(pad.sentAt.empty());

    GamepadRumbleHaptics real;  // no SDL controllers running in the test: plays nowhere, safely
    real.Play(HapticKind::HeavyImpact);
    real.Update();
}

}  // namespace
