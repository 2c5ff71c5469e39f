/*
 * Plays sound effects through reusable audio objects. Init fills the table of sounds and a queue
 * of inactive objects; Play takes one from the front of the queue, sets it up and records it under
 * its type. When the sound ends or is stopped, its callback leads to Return, which undoes those
 * records, resets the object and queues it again. The static calls find the current pool first and
 * give null when there is none, so callers must expect a null result.
 */
#include "game/audio/SFXPool.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/audio/AudioObject.h"
#include "game/core/GameServices.h"

namespace game {

namespace {
constexpr const char* kFreeName = "Free SFX";
}

SFXPool* SFXPool::Instance() {
    return GameServices::Lookup<SFXPool>();
}

SFXPool* SFXPool::StaticInstance() {
    GameServices* services = GameServices::Current();
    return services ? services->Known<SFXPool>() : nullptr;
}

void SFXPool::Awake() {
    if (GameServices* services = GameServices::Current()) services->Register(this);
    StartRoutine(PoolRoutine());
}

void SFXPool::OnDestroy() {
    if (GameServices* services = GameServices::Current()) services->Forget(this);
}

engine::Routine SFXPool::PoolRoutine() {
    Init();
    co_await engine::Wait::NextFrame();
}

void SFXPool::Init() {
    if (!SFXData) return;
    for (const SFXDBEntry& row : SFXData->Entries) {
        SFXType type;
        if (!TryParseSFXType(row.Name, type)) {
            engine::Debug::LogError("Error! Failed to parse " + row.Name + "as SFXType !");
            return;
        }
        sfxInstances[type] = SFXInstance{row.AudioClip, type, row.Volume, row.Pitch};
    }
    audioQueue.clear();
    if (!audioObjectTemplate) return;
    // The pool starts with at least kMinPoolSize objects, however small poolSize is.
    for (int i = 0; i < std::max(kMinPoolSize, poolSize); ++i) MakeAudioObject();
}

AudioObject* SFXPool::MakeAudioObject() {
    if (!audioObjectTemplate) {
        engine::Debug::LogError("SFXPool : no sound object template to copy");
        return nullptr;
    }
    // The copy becomes a child of the pool, and Return brings it back there after use.
    engine::GameObject* copy = scene().Instantiate(audioObjectTemplate, &transform());
    AudioObject* audio = copy->GetComponent<AudioObject>();
    if (!audio) {
        scene().Destroy(copy);
        engine::Debug::LogError("SFXPool : the sound object template has no AudioObject");
        return nullptr;
    }
    copy->transform().SetLocalPosition(engine::Vector3(0.0f));
    copy->SetActive(false);
    copy->SetName(kFreeName);
    audioQueue.push_back(audio);
    return audio;
}

AudioObject* SFXPool::PlaySFX(SFXType sfxType, bool loopedSound) {
    SFXPool* pool = Instance();
    return pool ? pool->Play(sfxType, loopedSound) : nullptr;
}

AudioObject* SFXPool::Play(SFXType sfxType, bool loopedSound) {
    // This runs before the type is looked up, so even a request that fails below can leave a spare
    // object in the queue.
    if (audioQueue.empty()) MakeAudioObject();  // no upper bound but the per-type cap

    auto registered = sfxInstances.find(sfxType);
    if (registered == sfxInstances.end() || !registered->second.Clip) {
        engine::Debug::Log("AudioPlayer : PlaySound : Failed : " + SFXTypeName(sfxType));
        return nullptr;
    }
    const SFXInstance& instance = registered->second;

    // The oldest of a full type gives way; it comes back to the queue through its callback.
    auto playing = audioObjectsData.find(sfxType);
    // New sounds join the back of the list, so the front is the oldest. With a limit of 3 and
    // three playing, the first is stopped and the new one makes three again. Doing this before
    // taking from the queue lets the freed object be used when no other is left.
    if (playing != audioObjectsData.end() && int(playing->second.size()) >= maxSoundsPlaying)
        playing->second.front()->Stop();

    if (audioQueue.empty()) return nullptr;  // no template to make one from (already logged)
    AudioObject* audio = audioQueue.front();
    audioQueue.pop_front();
    // Set on every play, because the audio object clears its callback after calling it.
    audio->OnPlayFinished = &SFXPool::ReturnAudioObject;

    float pitch = 1.0f;
    // Overlapping repeats climb in pitch: with a step of 0.1 they play at 1.0, 1.1, 1.2 and so on
    // up to kMaxPitch. Return drops the stored pitch with the last sound of the type, so the next
    // one starts at 1.0 again.
    if (instance.Pitch > 0.0f) {
        auto current = audioObjectsPitch.find(sfxType);
        if (current != audioObjectsPitch.end()) {
            pitch = std::min(current->second + instance.Pitch, kMaxPitch);
            current->second = pitch;
        }
        audio->SetPitch(pitch);
    }

    audio->SetVolume(instance.Volume);
    audio->SetLoop(loopedSound);
    audio->SetAudioMixerGroup(soundMixerGroup);
    audio->SetAudioClip(instance.Clip);
    // Return finds the lists to clean up by this type, so it must match the list the object is
    // added to below.
    audio->sfxType = sfxType;
    audio->gameObject().SetName(SFXTypeName(sfxType));
    audio->gameObject().SetActive(true);
    audio->Play(false);

    playingSounds.push_back(audio);
    // Looked up again: stopping the oldest above may have emptied (and removed) the type's list.
    auto list = audioObjectsData.find(sfxType);
    if (list != audioObjectsData.end())
        list->second.push_back(audio);
    else
        audioObjectsData[sfxType] = {audio};
    audioObjectsPitch[sfxType] = pitch;
    return audio;
}

void SFXPool::MakeSpatial(AudioObject& audio, float distance) {
    audio.SetSpatialBlend(1.0f);
    audio.SetSpread(360.0f);
    audio.SetMaxDistance(distance);
}

AudioObject* SFXPool::PlaySFXPositioned(SFXType sfxType, const engine::Vector3& position, bool loopSound,
                                        float distance) {
    AudioObject* audio = PlaySFX(sfxType, loopSound);
    if (!audio) return nullptr;
    audio->transform().SetPosition(position);
    MakeSpatial(*audio, distance);
    // The sound has already started inside PlaySFX, before the position and range were set.
    audio->_audioSource->Refresh();  // heard from its place from the start
    return audio;
}

AudioObject* SFXPool::PlaySFXParented(SFXType sfxType, engine::Transform* parrent, bool loopSound, float distance) {
    AudioObject* audio = PlaySFX(sfxType, loopSound);
    if (!audio) return nullptr;
    // Without a parent the sound still plays, but keeps the flat, non-spatial settings of a pooled
    // object.
    if (parrent) {
        audio->SetTarget(parrent);
        MakeSpatial(*audio, distance);
    }
    return audio;
}

AudioObject* SFXPool::PlaySFXDelayed(SFXType sfxType, float delay) {
    SFXPool* pool = Instance();
    if (!pool) return nullptr;
    const float now = engine::Time::time();
    // Requests that come too soon are dropped, not postponed. With a delay of 0.08 and the last
    // sound at 2.00, one at 2.05 is refused and one at 2.10 plays. A refusal leaves the stored
    // time alone, so steady requests cannot hold the sound back for good.
    if (delay > 0.0f) {
        auto stored = pool->audioObjectsDelays.find(sfxType);
        if (stored != pool->audioObjectsDelays.end() && stored->second > 0.0f && now < stored->second + delay)
            return nullptr;
        pool->audioObjectsDelays[sfxType] = now;
    } else {
        // A delay of 0 or less plays at once and forgets the stored time, so the next delayed
        // request is not held back.
        pool->audioObjectsDelays.erase(sfxType);
    }
    return pool->Play(sfxType, false);
}

const SFXPool::SFXInstance* SFXPool::GetSFX(SFXType type) {
    SFXPool* pool = Instance();
    if (!pool) return nullptr;
    auto it = pool->sfxInstances.find(type);
    return it == pool->sfxInstances.end() ? nullptr : &it->second;
}

void SFXPool::ReturnAudioObject(AudioObject* audio) {
    if (!audio) return;
    // The pool is looked up when the sound ends, so a sound that outlasts it is simply not
    // returned.
    if (SFXPool* pool = Instance()) pool->Return(audio);
}

void SFXPool::Return(AudioObject* audio) {
    playingSounds.erase(std::remove(playingSounds.begin(), playingSounds.end(), audio), playingSounds.end());
    auto list = audioObjectsData.find(audio->sfxType);
    if (list != audioObjectsData.end()) {
        auto& objects = list->second;
        objects.erase(std::remove(objects.begin(), objects.end(), audio), objects.end());
        // Empty lists are removed, so a type has an entry only while it is sounding, and its pitch
        // steps last just as long.
        if (objects.empty()) {
            audioObjectsData.erase(list);
            audioObjectsPitch.erase(audio->sfxType);
        }
    }
    engine::GameObject& go = audio->gameObject();
    go.SetActive(false);
    // Back under the pool, in case the object was moved elsewhere in the meantime.
    go.transform().SetParent(&transform(), false);
    go.transform().SetLocalPosition(engine::Vector3(0.0f));
    audio->SetPitch(1.0f);
    // Play does not set blend, spread or distance, so values left by a positioned sound would
    // carry over into the next one.
    audio->SetSpatialBlend(0.0f);
    audio->SetSpread(0.0f);
    audio->SetMaxDistance(500.0f);
    go.SetName(kFreeName);
    // An object queued twice could be handed to two sounds at once.
    if (std::find(audioQueue.begin(), audioQueue.end(), audio) == audioQueue.end()) audioQueue.push_back(audio);
}

}  // namespace game
