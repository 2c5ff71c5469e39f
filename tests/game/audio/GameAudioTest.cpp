#include <gtest/gtest.h>

#include "GameAudioFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/audio/GameMixer.h"
#include "game/audio/SFXPool.h"
#include "game/core/GameData.h"
#include "game/racers/RacerAI.h"
#include "game/scene/GameScene.h"

using namespace engine;
using game::SFXPool;
using game::SFXType;
using audio_testing::GameWorld;

namespace {

// Sound and music are on by default; stored off, every source of the scene is silent, at once and
// from the first frame of the next start.
TEST(GameAudio, MusicAndEngineHumPlayAndTheStoredSwitchesAndVolumesActOnThem) {
    GameWorld w;
    w.world.Frames(3);
    AudioSource* music = w.Named("Music");
    AudioSource* hum = w.Named("Engine Sound");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(hum, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(hum->isPlaying());
    EXPECT_GT(music->ComputeParams().gain, 0.0f);
    EXPECT_GT(hum->ComputeParams().gain, 0.0f);

    game::GameData& data = *game::GameData::Instance();
    data.SetMusicVolume(0.5f);
    w.world.Frame();
    // The stored volume scales the source's own volume instead of replacing it: a source at 0.8
    // with the setting at 0.5 gives a gain of 0.4.
    EXPECT_NEAR(music->ComputeParams().gain, music->volume * 0.5f, 1e-5f);

    data.SetSound(false);
    data.SetMusic(false);
    w.world.Frame();
    w.ExpectSilence();

    // A new start with the switches stored off: the groups are muted before anything plays.
    game::GameMixer::Sound()->SetMute(false);
    // Both groups are unmuted by hand first; otherwise the mute checks after the reload would pass
    // on state left over from the previous scene.
    game::GameMixer::Music()->SetMute(false);
    SceneManager::LoadSceneNow(game::kGameSceneIndex);
    // No frame has run since the load, so the stored switches must have been applied during the
    // load itself.
    EXPECT_TRUE(game::GameMixer::Sound()->mute());
    EXPECT_TRUE(game::GameMixer::Music()->mute());
    w.world.Frame();
    w.ExpectSilence();
    // The earlier data reference belongs to the scene that was just replaced and must not be used
    // from here on.
    game::GameData& reloaded = *game::GameData::Instance();  // the reload made a new one
    reloaded.SetSound(true);  // the record of this world only; the groups follow it back
    reloaded.SetMusic(true);
    w.world.Frame();
    EXPECT_FALSE(game::GameMixer::Sound()->mute());
}

TEST(GameAudio, HitsWrecksMoneyTheLevelAndButtonsEachPlayTheirSound) {
    GameWorld w;
    w.world.Frames(2);
    ASSERT_NE(SFXPool::Instance(), nullptr);
    ASSERT_FALSE(game::RacerAI::AllRacers().empty());
    game::RacerAI* racer = game::RacerAI::AllRacers().front();

    // A poor hit (the bar's ends take 2) knocks dully; a good one crunches.
    racer->currentHp -= 2;
    w.world.Frame();
    EXPECT_TRUE(w.Playing(SFXType::WeakHit));
    EXPECT_FALSE(w.Playing(SFXType::Hit));
    racer->currentHp -= 10;
    w.world.Frame();
    EXPECT_TRUE(w.Playing(SFXType::Hit));
    racer->isDestroyed = true;
    w.world.Frame();
    EXPECT_TRUE(w.Playing(SFXType::Wreck));
    racer->isDestroyed = false;  // back on the road
    w.world.Frame();
    EXPECT_TRUE(w.Playing(SFXType::Spawn_1));

    game::GameData& data = *game::GameData::Instance();
    data.SetMoney(data.Money() + 400);
    w.world.Frame();
    EXPECT_TRUE(w.Playing(SFXType::Coin));

    data.OnEndLevel.Raise();
    EXPECT_TRUE(w.Playing(SFXType::LevelPassed));

    auto* button = w.world.Create("Continue")->AddComponent<Button>();
    button->Press();
    EXPECT_TRUE(w.Playing(SFXType::Click));
    EXPECT_EQ(w.world.log().Count("Error:"), 0);
}

}  // namespace
