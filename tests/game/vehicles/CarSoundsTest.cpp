// The player's car is heard: its engine hum follows the revs, its tyres squeal while they skid.
#include <gtest/gtest.h>

#include "../audio/GameAudioFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/EngineSound.h"
#include "game/vehicles/WheelEffects.h"

using namespace engine;
using audio_testing::GameWorld;

namespace {

TEST(CarSounds, TheHumRisesWithTheRevsUnderThrottle) {
    GameWorld w;
    // Lets the hum settle, so the pitch read below is a true idle baseline for the comparison
    // under throttle.
    w.world.RunFor(1.0);
    AudioSource* hum = w.Named("Engine Sound");
    auto* engine = w.world.scene().FindObject("Player Car")->GetComponent<game::EngineSound>();
    const float idle = hum->pitch;
    EXPECT_NEAR(idle, engine->idlePitch, 0.05f);
    Input::SetKey(Key::W, true);
    w.world.RunFor(2.0);
    EXPECT_GT(hum->pitch, idle + 0.2f);
    EXPECT_GT(hum->volume, engine->idleVolume);
    // Key state is set through static calls, not through `w`, so the test lets go of what it
    // pressed.
    Input::SetKey(Key::W, false);
}

TEST(CarSounds, TyresSquealWhileTheCarSkidsAndFadeOutAfter) {
    GameWorld w;
    AudioSource* skid = w.Named("Skid Sound");
    auto* car = w.world.scene().FindObject("Player Car")->GetComponent<game::CarController>();
    // True while at least one wheel reports its skid audio; the shared source is checked
    // separately.
    auto skidding = [car] {
        for (game::WheelEffects* wheel : car->m_WheelEffects)
            if (wheel->PlayingAudio()) return true;
        return false;
    };
    ASSERT_NE(skid, nullptr);
    Input::SetKey(Key::W, true);
    w.world.RunFor(3.0);
    // Hard acceleration alone must not squeal, so the sound heard later comes from the handbrake.
    EXPECT_FALSE(skid->isPlaying());
    Input::SetKey(Key::W, false);
    Input::SetKey(Key::Space, true);  // the handbrake locks the rear wheels at speed
    w.world.Frames(10);
    ASSERT_TRUE(skidding());
    EXPECT_TRUE(skid->isPlaying());
    EXPECT_GT(skid->volume, 0.0f);
    Input::SetKey(Key::Space, false);
    // Stops after 600 frames, so a skid that never ends fails the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 600 && skidding(); ++i) w.world.Frame();
    ASSERT_FALSE(skidding());
    // Just after the skid the source may still be fading, but it must not have stopped with volume
    // left.
    EXPECT_FALSE(skid->volume > 0.0f && !skid->isPlaying());
    w.world.RunFor(0.5);
    EXPECT_FALSE(skid->isPlaying());
    EXPECT_EQ(skid->volume, 0.0f);
}

}  // namespace
