#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "game/art/MusicArt.h"
#include "game/art/SoundArt.h"
#include "game/audio/AudioObject.h"
#include "game/audio/GameMixer.h"
#include "game/audio/GameSounds.h"
#include "game/audio/MixerSettings.h"
#include "game/audio/SFXPool.h"
#include "game/effects/GameEffects.h"
#include "game/effects/VFXPool.h"
#include "game/racers/RacerAI.h"
#include "game/racers/RacerSounds.h"
#include "game/scene/GameScene.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/EngineSound.h"
#include "game/vehicles/SkidSound.h"

namespace game {

namespace {

// Every pooled sound: the clip, its level, and the pitch step of quick repeats (coins climb).
std::shared_ptr<SFXData> SoundTable() {
    auto table = std::make_shared<SFXData>();
    table->Entries = {
        {"Spawn_1", SoundArt::Spawn(0), 0.5f, 0.0f},          {"Spawn_2", SoundArt::Spawn(1), 0.5f, 0.0f},
        {"Spawn_3", SoundArt::Spawn(2), 0.5f, 0.0f},          {"Hit", SoundArt::HitImpact(), 0.9f, 0.08f},
        {"Wreck", SoundArt::WreckExplosion(), 1.0f, 0.0f},    {"Coin", SoundArt::Coin(), 0.6f, 0.12f},
        {"Click", SoundArt::ButtonClick(), 0.5f, 0.0f},       {"Purchase", SoundArt::Purchase(), 0.8f, 0.0f},
        {"LevelPassed", SoundArt::LevelPassed(), 0.9f, 0.0f}, {"WeakHit", SoundArt::WeakHitImpact(), 0.7f, 0.0f},
    };
    return table;
}

// The pooled sound object: a source heard at full level within 12 m when placed in the world.
engine::Prefab SoundObjectPrefab() {
    return engine::Prefab("SFX", [](engine::Scene& scene) {
        engine::GameObject* go = scene.Create("SFX");
        go->AddComponent<engine::AudioSource>()->minDistance = 12.0f;
        go->AddComponent<AudioObject>();
        return go;
    });
}

engine::AudioSource* LoopSource(engine::Scene& scene, engine::Transform& parent, const char* name,
                                SoundArt::Clip clip) {
    engine::GameObject* go = scene.Create(name, &parent);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->clip = std::move(clip);
    source->loop = true;
    source->outputAudioMixerGroup = GameMixer::Sound();
    return source;
}

}  // namespace

// The scene's sound: the mixer following the stored settings, the sound pool, the music, the
// player car's engine and tyres, the racers' hits and wrecks, the game-wide moments (money,
// level passed, buttons), and the effect pool. Built last, when everything it listens to exists.
void BuildAudio(engine::Scene& scene) {
    VFXPool* effects = nullptr;
    {
        engine::Scene::ConstructionScope scope(scene);
        engine::GameObject* audio = scene.Create("Audio");
        audio->AddComponent<MixerSettings>();
        audio->AddComponent<GameSounds>();

        auto* pool = scene.Create("SFXPool")->AddComponent<SFXPool>();
        pool->SFXData = SoundTable();
        pool->soundMixerGroup = GameMixer::Sound();
        pool->audioObjectTemplate = SoundObjectPrefab();
        pool->poolSize = 32;
        pool->maxSoundsPlaying = 6;

        auto* music = scene.Create("Music")->AddComponent<engine::AudioSource>();
        music->clip = MusicArt::DrivingLoop();
        music->loop = true;
        music->volume = 0.6f;
        music->outputAudioMixerGroup = GameMixer::Music();
        music->playOnAwake = true;

        if (engine::GameObject* player = scene.FindObject("Player Car")) {
            if (auto* car = player->GetComponent<CarController>()) {
                auto* hum = player->AddComponent<EngineSound>();
                hum->car = car;
                hum->source = LoopSource(scene, player->transform(), "Engine Sound", SoundArt::EngineHum());
                auto* skid = player->AddComponent<SkidSound>();
                skid->car = car;
                skid->source = LoopSource(scene, player->transform(), "Skid Sound", SoundArt::TyreSkid());
                skid->source->volume = 0.0f;
            }
        }
        for (RacerAI* racer : scene.FindAll<RacerAI>(true))
            racer->gameObject().AddComponent<RacerSounds>()->racer = racer;

        effects = scene.Create("VFXPool")->AddComponent<VFXPool>();
        effects->VFXData = GameEffects::Table();
    }
    effects->StartRoutine(effects->PoolRoutine());  // the pool's owner starts it, once it is awake
}

}  // namespace game
