#pragma once
// Plays short sound effects by type from a set of reusable sound objects. Each request takes a
// free AudioObject, sets it up from the type's row of SFXData and plays it; the object comes
// back by itself when its clip has run out. The pool caps how many sounds of one type play at
// once (the oldest gives way), steps the pitch of overlapping repeats of a type, rate-limits a
// type on request, and can place a sound in the world or have it follow a moving object.
//
// One pool per scene; the static calls act on it. Any part of the game plays a sound with
//   SFXPool::PlaySFX(SFXType::Purchase);
// and must accept none back (no pool, an unknown type, a missing clip).
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "game/audio/SFXData.h"
#include "game/audio/SFXType.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class Transform;
}  // namespace engine

namespace game {

class AudioObject;

class SFXPool : public engine::Component {
public:
    struct SFXInstance {
        std::shared_ptr<const engine::AudioClip> Clip;
        SFXType Type = SFXType::Spawn_1;
        float Volume = 1.0f;
        float Pitch = 0.0f;
    };

    std::shared_ptr<const game::SFXData> SFXData;                    // set in the scene
    std::shared_ptr<const engine::AudioMixerGroup> soundMixerGroup;  // where every sound goes
    engine::Prefab audioObjectTemplate;  // copied for each pooled sound (an AudioSource and an AudioObject)
    int poolSize = 32;                   // made in advance; at least 4
    std::map<SFXType, SFXInstance> sfxInstances;
    std::map<SFXType, std::vector<AudioObject*>> audioObjectsData;  // playing, oldest first; never empty
    std::map<SFXType, float> audioObjectsPitch;                     // current pitch of each playing type
    std::deque<AudioObject*> audioQueue;                            // free
    std::vector<AudioObject*> playingSounds;                        // in start order
    std::map<SFXType, float> audioObjectsDelays;                    // game time of the last accepted delayed play
    int maxSoundsPlaying = 6;                                       // per type

    static constexpr float kMaxPitch = 3.0f;
    static constexpr int kMinPoolSize = 4;

    // The registered pool; when none is registered, the first in the scene (then registered).
    static SFXPool* Instance();
    static SFXPool* StaticInstance();

    static AudioObject* PlaySFX(SFXType sfxType, bool loopedSound = false);
    static AudioObject* PlaySFXPositioned(SFXType sfxType, const engine::Vector3& position, bool loopSound = false,
                                          float distance = 500.0f);
    static AudioObject* PlaySFXParented(SFXType sfxType, engine::Transform* parrent, bool loopSound = false,
                                        float distance = 500.0f);
    // A one-shot that is refused while `delay` seconds of game time have not passed since the
    // last accepted one of its type.
    static AudioObject* PlaySFXDelayed(SFXType sfxType, float delay = 0.0f);
    static const SFXInstance* GetSFX(SFXType type);
    static void ReturnAudioObject(AudioObject* audio);

    // Runs Init at once, then ends one frame later.
    engine::Routine PoolRoutine();
    void Init();

    void Awake() override;
    void OnDestroy() override;

private:
    AudioObject* Play(SFXType sfxType, bool loopedSound);
    void Return(AudioObject* audio);
    AudioObject* MakeAudioObject();
    static void MakeSpatial(AudioObject& audio, float distance);
};

}  // namespace game
