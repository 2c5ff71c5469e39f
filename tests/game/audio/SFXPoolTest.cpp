/*
 * Checks the pool that hands out reusable sound objects, from set-up to removal. Each test builds
 * its own small world around one pool, asks for sounds through the static calls, and then reads
 * the pool's own containers: the queue of free objects, the list of playing ones, and the per-type
 * records of sounds, pitches and delays. An object leaves the queue when it plays, takes the name
 * of its type, and goes back to the queue when it ends or is stopped. Tests of timing advance the
 * world by frames, while tests of the records mostly need none.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"
#include "game/audio/AudioObject.h"
#include "game/audio/SFXPool.h"
#include "support/TestWorld.h"

using namespace engine;
using game::AudioObject;
using game::SFXPool;
using game::SFXType;

namespace {

// The sample count is the length times the rate, so 0.5 s gives 4000 samples at 8000 a second and
// the clip lasts exactly the time asked for. Tests count frames against that length.
std::shared_ptr<AudioClip> Clip(float seconds) {
    return std::make_shared<AudioClip>("clip", std::vector<int16_t>(size_t(seconds * 8000.0f), 100), 8000);
}

// A pool in an empty scene: Hit (0.5 s, pitch step 0.25), Wreck (1 s, no step), Coin without a clip.
struct PoolWorld {
    explicit PoolWorld(int size = 8, std::vector<game::SFXDBEntry> rows = {}) {
        Audio::SetBackend(nullptr);
        // No rows means the default table, so a test can't get a pool with an empty table this
        // way.
        if (rows.empty())
            rows = {{"Hit", Clip(0.5f), 0.9f, 0.25f}, {"Wreck", Clip(1.0f), 1.0f, 0.0f}, {"Coin", nullptr, 1.0f, 0.0f}};
        auto data = std::make_shared<game::SFXData>();
        data->Entries = std::move(rows);
        // The pool's fields are filled in after AddComponent, yet its set-up must see them. The
        // scope spans the rest of the constructor, and the tests find the queue already filled
        // without running a frame.
        Scene::ConstructionScope scope(world.scene());
        GameObject* go = world.Create("SFXPool");
        // Away from the origin, so an object still sitting at the pool can be told from one placed
        // at zero.
        go->transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
        pool = go->AddComponent<SFXPool>();
        pool->SFXData = data;
        pool->poolSize = size;
        pool->audioObjectTemplate = Prefab("SFX", [](Scene& s) {
            GameObject* o = s.Create("SFX");
            o->AddComponent<AudioSource>();
            o->AddComponent<AudioObject>();
            return o;
        });
    }
    int Playing(SFXType t) const {
        // A lookup with find, because the index operator would add an empty list for a type that
        // isn't playing.
        auto it = pool->audioObjectsData.find(t);
        return it == pool->audioObjectsData.end() ? 0 : int(it->second.size());
    }
    testing_support::TestWorld world;
    SFXPool* pool = nullptr;
};

// Every setting a play may change has to be back at its default, or the next sound to take the
// object would inherit it. The count of exactly one catches both an object that was never returned
// and one returned twice.
void ExpectFree(const SFXPool& pool, AudioObject* a) {
    EXPECT_EQ(a->gameObject().name(), "Free SFX");
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(a->transform().parent(), &pool.transform());
    EXPECT_EQ(a->transform().localPosition(), Vector3(0.0f));
    EXPECT_EQ(a->_audioSource->pitch, 1.0f);
    EXPECT_EQ(a->_audioSource->spatialBlend, 0.0f);
    EXPECT_EQ(a->_audioSource->spread, 0.0f);
    EXPECT_EQ(a->_audioSource->maxDistance, 500.0f);
    EXPECT_EQ(std::count(pool.audioQueue.begin(), pool.audioQueue.end(), a), 1);
}

TEST(SFXPool, MakesAtLeastFourFreeObjectsAndRegistersItself) {
    // Sizes 0 and 3 are raised to 4, while 4 and 9 are kept as they are.
    for (int size : {0, 3, 4, 9}) {
        PoolWorld w(size);
        EXPECT_EQ(SFXPool::StaticInstance(), w.pool);
        ASSERT_EQ(int(w.pool->audioQueue.size()), std::max(4, size));
        for (AudioObject* a : w.pool->audioQueue) {
            EXPECT_EQ(a->gameObject().name(), "Free SFX");
            EXPECT_FALSE(a->gameObject().activeSelf());
            EXPECT_EQ(a->transform().parent(), &w.pool->transform());
        }
        // Coin counts too: a row without a clip is still registered and only fails when played.
        EXPECT_EQ(w.pool->sfxInstances.size(), 3u);
    }
}

TEST(SFXPool, AnUnparsableRowStopsSetUpButThePoolStillPlaysOnDemand) {
    PoolWorld w(8,
                {{"Hit", Clip(0.5f), 1.0f, 0.0f}, {"hit", Clip(0.5f), 1.0f, 0.0f}, {"Wreck", Clip(1.0f), 1.0f, 0.0f}});
    EXPECT_TRUE(w.world.log().Contains("Error! Failed to parse hitas SFXType !"));
    EXPECT_EQ(w.pool->sfxInstances.size(), 1u);  // rows after the bad one are not read
    EXPECT_TRUE(w.pool->audioQueue.empty());     // and nothing was made in advance
    // The queue is empty here, so this object has to be made at the moment of the request.
    AudioObject* a = SFXPool::PlaySFX(SFXType::Hit);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().name(), "Hit");
    EXPECT_EQ(SFXPool::PlaySFX(SFXType::Wreck), nullptr);
}

TEST(SFXPool, UnknownTypeOrMissingClipLogsAndReturnsNone) {
    PoolWorld w;
    EXPECT_EQ(SFXPool::PlaySFX(SFXType::Coin), nullptr);     // registered without a clip
    EXPECT_EQ(SFXPool::PlaySFX(SFXType::Spawn_2), nullptr);  // not registered
    EXPECT_EQ(SFXPool::PlaySFXPositioned(SFXType::Spawn_2, Vector3(1.0f)), nullptr);
    EXPECT_TRUE(w.world.log().Contains("AudioPlayer : PlaySound : Failed : Coin"));
    EXPECT_TRUE(w.world.log().Contains("AudioPlayer : PlaySound : Failed : Spawn_2"));
    EXPECT_EQ(w.world.log().Count("Error"), 0);  // information, not an error
    EXPECT_TRUE(w.pool->playingSounds.empty());
}

TEST(SFXPool, TheSeventhOfATypeStopsTheOldestAndSixPlay) {
    PoolWorld w;
    std::vector<AudioObject*> started;
    for (int i = 0; i < 7; ++i) started.push_back(SFXPool::PlaySFX(SFXType::Wreck));
    EXPECT_EQ(w.Playing(SFXType::Wreck), 6);
    // The first sound was dropped from the front, so the list now runs from the second started to
    // the seventh.
    EXPECT_EQ(w.pool->audioObjectsData[SFXType::Wreck].front(), started[1]);
    EXPECT_EQ(w.pool->audioObjectsData[SFXType::Wreck].back(), started[6]);
    EXPECT_EQ(w.pool->playingSounds.size(), 6u);
    EXPECT_EQ(started[6]->gameObject().name(), "Wreck");
    EXPECT_NE(started[0], started[6]);  // the returned one went to the back of the queue
    ExpectFree(*w.pool, started[0]);
    // The pool grows past its size when more types play than it holds.
    for (int i = 0; i < 6; ++i) SFXPool::PlaySFX(SFXType::Hit);
    // The cap is per type. Of the eight objects made, six Wrecks leave two free, so the six Hits
    // need four more.
    EXPECT_EQ(w.pool->playingSounds.size(), 12u);
}

TEST(SFXPool, ACapOfOneStillRecordsTheNewSoundAfterTheOldOneEmptiedItsList) {
    PoolWorld w;
    w.pool->maxSoundsPlaying = 1;
    SFXPool::PlaySFX(SFXType::Hit);
    AudioObject* second = SFXPool::PlaySFX(SFXType::Hit);
    ASSERT_EQ(w.Playing(SFXType::Hit), 1);
    EXPECT_EQ(w.pool->audioObjectsData[SFXType::Hit][0], second);
    // Without the stop in between, this overlapping repeat would have had 1.25.
    EXPECT_EQ(second->_audioSource->pitch, 1.0f);  // the burst ended with the stop: back to 1
    EXPECT_EQ(w.pool->audioObjectsPitch.count(SFXType::Hit), 1u);
}

TEST(SFXPool, OverlappingRepeatsStepThePitchUpToThreeThenABurstStartsAtOne) {
    PoolWorld w;
    // Raised so that all ten Hits below play at once, with none stopped to make room.
    w.pool->maxSoundsPlaying = 20;
    const float want[] = {1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.25f, 2.5f, 2.75f, 3.0f, 3.0f};
    // Each repeat adds 0.25: the ninth reaches 3.0, and the tenth would be 3.25 but is held at 3.
    for (float p : want) EXPECT_FLOAT_EQ(SFXPool::PlaySFX(SFXType::Hit)->_audioSource->pitch, p);
    EXPECT_FLOAT_EQ(w.pool->audioObjectsPitch[SFXType::Hit], 3.0f);
    AudioObject* plain = SFXPool::PlaySFX(SFXType::Wreck);  // no step on this type
    EXPECT_FLOAT_EQ(SFXPool::PlaySFX(SFXType::Wreck)->_audioSource->pitch, 1.0f);
    EXPECT_FLOAT_EQ(plain->_audioSource->pitch, 1.0f);
    w.world.Frames(40);  // every Hit ran out (one frame plus 0.5 s)
    EXPECT_EQ(w.Playing(SFXType::Hit), 0);
    EXPECT_EQ(w.pool->audioObjectsPitch.count(SFXType::Hit), 0u);
    EXPECT_FLOAT_EQ(SFXPool::PlaySFX(SFXType::Hit)->_audioSource->pitch, 1.0f);
}

TEST(SFXPool, DelayedPlayIsRateLimitedOnGameTime) {
    PoolWorld w;
    // Steps game time in 0.05 s frames. The tiny margin keeps rounding in the sum from costing an
    // extra frame.
    auto at = [&](double t) {
        while (Time::timeAsDouble() + 1e-9 < t) w.world.Frame(0.05);
    };
    at(1.0);
    EXPECT_NE(SFXPool::PlaySFXDelayed(SFXType::Hit, 0.5f), nullptr);
    at(1.3);
    EXPECT_EQ(SFXPool::PlaySFXDelayed(SFXType::Hit, 0.5f), nullptr);
    at(1.6);
    // 0.6 s after the play at 1.0. The refused request at 1.3 must not restart the wait, or this
    // one, 0.3 s later, would be refused as well.
    EXPECT_NE(SFXPool::PlaySFXDelayed(SFXType::Hit, 0.5f), nullptr);
    EXPECT_FLOAT_EQ(w.pool->audioObjectsDelays[SFXType::Hit], float(Time::timeAsDouble()));
    EXPECT_NE(SFXPool::PlaySFXDelayed(SFXType::Hit, 0.0f), nullptr);  // no delay: always, and forgets
    EXPECT_EQ(w.pool->audioObjectsDelays.count(SFXType::Hit), 0u);
    // Plays at the same moment as the last one, because the zero delay above erased the stored
    // time.
    EXPECT_NE(SFXPool::PlaySFXDelayed(SFXType::Hit, 0.5f), nullptr);
}

TEST(SFXPool, AOneShotReturnsOneFramePlusItsLengthInRealTimeWhateverTheClock) {
    for (float scale : {0.0f, 1.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        PoolWorld w;
        Time::setTimeScale(scale);
        AudioObject* a = SFXPool::PlaySFX(SFXType::Wreck);  // 1 s
        // If pitch counted, the sound would be over after 0.5 s and the check at 60 frames would
        // fail.
        a->_audioSource->pitch = 2.0f;                      // the wait ignores the pitch
        w.world.Frames(60);                                 // 1 s: the clip's length, not yet the frame more
        EXPECT_EQ(a->gameObject().name(), "Wreck");
        w.world.Frames(2);
        EXPECT_EQ(a->gameObject().name(), "Free SFX");
        EXPECT_TRUE(w.pool->playingSounds.empty());
        Time::setTimeScale(1.0f);
    }
}

TEST(SFXPool, LoopsStayTakenUntilStoppedAndAReturnedObjectIsLikeNew) {
    PoolWorld w;
    AudioObject* loop = SFXPool::PlaySFXPositioned(SFXType::Hit, Vector3(40.0f, 0.0f, 0.0f), true, 80.0f);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->_audioSource->spatialBlend, 1.0f);
    EXPECT_EQ(loop->_audioSource->spread, 360.0f);
    EXPECT_EQ(loop->_audioSource->maxDistance, 80.0f);
    EXPECT_EQ(loop->transform().position(), Vector3(40.0f, 0.0f, 0.0f));
    // Six times the clip's length, so a sound that wasn't looping would have gone back long
    // before.
    w.world.RunFor(3.0);
    EXPECT_EQ(loop->gameObject().name(), "Hit");
    EXPECT_TRUE(loop->_audioSource->isPlaying());
    loop->Stop();
    ExpectFree(*w.pool, loop);
    EXPECT_FALSE(loop->_audioSource->loop);
    EXPECT_FALSE(loop->OnPlayFinished);
    // The type's entry goes with its last sound, instead of staying behind as an empty list.
    EXPECT_TRUE(w.pool->audioObjectsData.empty());
    loop->Stop();  // a second stop reports nothing more
    EXPECT_EQ(std::count(w.pool->audioQueue.begin(), w.pool->audioQueue.end(), loop), 1);
}

TEST(SFXPool, AParentedSoundFollowsFromTheNextFrameWhileItsTargetIsActive) {
    PoolWorld w;
    // With no target the sound is played flat, as an ordinary one, and follows nothing.
    AudioObject* plain = SFXPool::PlaySFXParented(SFXType::Wreck, nullptr);
    EXPECT_EQ(plain->_audioSource->spatialBlend, 0.0f);
    EXPECT_FALSE(plain->following());

    GameObject* car = w.world.Create("Car");
    car->transform().SetPosition(Vector3(0.0f, 0.0f, 30.0f));
    AudioObject* a = SFXPool::PlaySFXParented(SFXType::Hit, &car->transform(), true);
    EXPECT_EQ(a->_audioSource->spatialBlend, 1.0f);
    EXPECT_EQ(a->transform().position(), Vector3(5.0f, 0.0f, 0.0f));  // still at the pool
    w.world.Frame();
    w.world.Frame();
    EXPECT_EQ(a->transform().position(), Vector3(0.0f, 0.0f, 30.0f));
    car->transform().SetPosition(Vector3(0.0f, 0.0f, 40.0f));
    w.world.Frame();
    EXPECT_EQ(a->transform().position(), Vector3(0.0f, 0.0f, 40.0f));
    car->SetActive(false);
    w.world.Frame();
    EXPECT_FALSE(a->following());
    EXPECT_EQ(a->gameObject().name(), "Hit");  // it only stops following
}

TEST(SFXPool, ARemovedPoolIsForgottenAndRequestsReturnNone) {
    PoolWorld w;
    w.world.scene().Destroy(&w.pool->gameObject());
    // The checks wait for a frame after Destroy, so they don't require the pool to be gone at the
    // very call.
    w.world.Frame();
    EXPECT_EQ(SFXPool::StaticInstance(), nullptr);
    EXPECT_EQ(SFXPool::Instance(), nullptr);
    EXPECT_EQ(SFXPool::PlaySFX(SFXType::Hit), nullptr);
    EXPECT_EQ(SFXPool::GetSFX(SFXType::Hit), nullptr);
}

}  // namespace
