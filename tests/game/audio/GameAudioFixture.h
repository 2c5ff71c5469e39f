#pragma once
// The shipped game scene from a fresh start, with a look at what it plays.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/AudioObject.h"
#include "game/audio/SFXPool.h"
#include "game/scene/GameScene.h"
#include "support/TestWorld.h"

namespace audio_testing {

struct GameWorld {
    GameWorld() {
        game::RegisterScenes();
        engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    }
    engine::AudioSource* Named(const char* name) {
        engine::GameObject* go = world.scene().FindObject(name);
        return go ? go->GetComponent<engine::AudioSource>() : nullptr;
    }
    // Whatever plays now, none of it is heard.
    void ExpectSilence() {
        game::SFXPool::PlaySFX(game::SFXType::Click);
        int playing = 0;
        for (engine::AudioSource* s : engine::AudioSource::All()) {
            if (!s->isPlaying()) continue;
            ++playing;
            EXPECT_EQ(s->ComputeParams().gain, 0.0f) << s->gameObject().name();
        }
        EXPECT_GE(playing, 3);  // the music, the engine, the click
    }
    bool Playing(game::SFXType type) const {
        const auto& playing = game::SFXPool::Instance()->playingSounds;
        return std::any_of(playing.begin(), playing.end(), [type](game::AudioObject* a) { return a->sfxType == type; });
    }
    testing_support::TestWorld world;
};

}  // namespace audio_testing
