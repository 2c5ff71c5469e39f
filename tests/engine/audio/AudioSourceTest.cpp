#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/app/AudioSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/camera/Camera.h"
#include "engine/time/Time.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Half a second of a quiet tone at 8 kHz.
std::shared_ptr<AudioClip> HalfSecond() {
    std::vector<float> s(4000);
    // The sign flips every 20 samples, a period of 40, so this is a 200 Hz square wave; 4000
    // samples at 8 kHz last 0.5 s.
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.25f * float((i / 20) % 2 ? 1 : -1);
    return AudioClip::FromFloat("tone", s, 8000);
}

// Test world plus a null backend. Audio owns the backend and the null member only observes it, so
// that pointer is good only while this backend stays installed. The destructor body runs before
// the members are destroyed, so the backend is replaced while the world and its sources still
// exist.
struct AudioWorld {
    AudioWorld() {
        auto backend = std::make_unique<NullAudioBackend>();
        null = backend.get();
        Audio::SetBackend(std::move(backend));
        // Listener at the origin with no rotation, so that a pose left by an earlier test cannot
        // shift the expected directions.
        Audio::SetListener(Vector3(0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
    ~AudioWorld() { Audio::SetBackend(nullptr); }
    AudioSource* Source(const Vector3& at = Vector3(0.0f)) {
        GameObject* go = world.Create("Sound");
        go->transform().SetPosition(at);
        auto* source = go->AddComponent<AudioSource>();
        source->clip = clip;
        return source;
    }
    testing_support::TestWorld world;
    NullAudioBackend* null = nullptr;
    std::shared_ptr<AudioClip> clip = HalfSecond();
};

TEST(AudioSource, AOneShotEndsAfterItsLengthAtItsPitchInRealTimeAndALoopGoesOn) {
    AudioWorld w;
    EXPECT_NEAR(w.clip->length(), 0.5f, 1e-6f);
    AudioSource* fast = w.Source();
    fast->pitch = 2.0f;
    AudioSource* looping = w.Source();
    looping->loop = true;
    Time::setTimeScale(0.0f);  // the game stands still; sound does not
    fast->Play();
    looping->Play();
    w.world.Frames(14);  // 0.233 s
    EXPECT_TRUE(fast->isPlaying());
    w.world.Frames(2);  // 0.267 s: a quarter second of clip at pitch 2 is over
    EXPECT_FALSE(fast->isPlaying());
    // Together with the frames above this is more than 2 s, over four lengths of the clip, so only
    // looping can keep it alive.
    w.world.Frames(120);
    EXPECT_TRUE(looping->isPlaying());
    looping->Stop();
    EXPECT_FALSE(looping->isPlaying());
    // The time scale is global and would otherwise stay at zero for later tests.
    Time::setTimeScale(1.0f);
}

TEST(AudioSource, PauseHoldsEveryVoiceWhereItIs) {
    AudioWorld w;
    AudioSource* source = w.Source();
    source->Play();
    w.world.Frames(12);  // 0.2 s in
    Audio::SetPaused(true);
    // Two seconds, four times the clip's length: a voice that ran on while paused would have
    // ended.
    w.world.Frames(120);
    EXPECT_TRUE(source->isPlaying());  // held, not ended
    Audio::SetPaused(false);
    w.world.Frames(17);  // 0.483 s of play
    EXPECT_TRUE(source->isPlaying());
    // 31 frames of play in all, 0.517 s, just past the clip's 0.5 s.
    w.world.Frames(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSource, GainAndDirectionFollowVolumeGroupDistanceBlendAndSpread) {
    AudioWorld w;
    auto group = std::make_shared<AudioMixerGroup>("Sound");
    struct Case {
        const char* what;
        Vector3 at;
        float blend, spread, volume;
        bool mute, groupMute;
        float groupVolume, gain;
        Vector3 direction;
    };
    // The expected gain is volume times group volume times a distance factor, blended from 1
    // towards the 3D value by spatialBlend. That 3D value is minDistance over distance, held at 1
    // inside minDistance and at 12/60 past maxDistance. At 24 m it is 0.5, so half blend gives
    // 0.75. A zero direction means the sound has no side; half blend points midway between
    // straight ahead and the source.
    const Case cases[] = {
        {"2D ignores distance", {100, 0, 0}, 0.0f, 0.0f, 0.8f, false, false, 1.0f, 0.8f, {0, 0, 0}},
        {"group volume scales", {0, 0, 5}, 0.0f, 0.0f, 0.8f, false, false, 0.5f, 0.4f, {0, 0, 0}},
        {"muted group is silent", {0, 0, 5}, 0.0f, 0.0f, 1.0f, false, true, 1.0f, 0.0f, {0, 0, 0}},
        {"muted source is silent", {0, 0, 5}, 0.0f, 0.0f, 1.0f, true, false, 1.0f, 0.0f, {0, 0, 0}},
        {"3D inside min distance", {0, 0, 10}, 1.0f, 0.0f, 1.0f, false, false, 1.0f, 1.0f, {0, 0, 1}},
        {"3D at twice min distance", {24, 0, 0}, 1.0f, 0.0f, 1.0f, false, false, 1.0f, 0.5f, {1, 0, 0}},
        {"3D past max distance", {-1000, 0, 0}, 1.0f, 0.0f, 1.0f, false, false, 1.0f, 12.0f / 60.0f, {-1, 0, 0}},
        {"half blend", {24, 0, 0}, 0.5f, 0.0f, 1.0f, false, false, 1.0f, 0.75f, {0.7071f, 0, 0.7071f}},
        {"full spread has no side", {24, 0, 0}, 1.0f, 360.0f, 1.0f, false, false, 1.0f, 0.5f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* s = w.Source(c.at);
        s->outputAudioMixerGroup = group;
        // The group is shared by the rows, so its mute and volume are set anew for each one.
        group->SetMute(c.groupMute);
        group->SetVolume(c.groupVolume);
        s->spatialBlend = c.blend;
        s->spread = c.spread;
        s->volume = c.volume;
        s->mute = c.mute;
        s->minDistance = 12.0f;
        s->maxDistance = 60.0f;
        VoiceParams p = s->ComputeParams();
        EXPECT_NEAR(p.gain, c.gain, 1e-4f);
        EXPECT_NEAR(p.direction.x, c.direction.x, 1e-3f);
        EXPECT_NEAR(p.direction.y, c.direction.y, 1e-3f);
        EXPECT_NEAR(p.direction.z, c.direction.z, 1e-3f);
    }
}

TEST(AudioSystem, ListenerFollowsTheMainCameraAndChangesReachPlayingVoicesEachFrame) {
    AudioWorld w;
    auto* system = new AudioSystem();
    w.world.app().AddSystem(std::unique_ptr<AppSystem>(system));
    GameObject* cam = w.world.Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform().SetPositionAndRotation(Vector3(0, 0, -24), Quat::Euler(0.0f, 90.0f, 0.0f));  // facing +x
    auto group = std::make_shared<AudioMixerGroup>("Music");
    AudioSource* s = w.Source(Vector3(0.0f));
    s->outputAudioMixerGroup = group;
    s->spatialBlend = 1.0f;
    s->minDistance = 12.0f;
    s->loop = true;
    s->Play();
    w.world.Frame();
    EXPECT_NEAR(glm::length(Audio::listenerPosition() - Vector3(0, 0, -24)), 0.0f, 1e-4f);
    auto* null = dynamic_cast<NullAudioBackend*>(&Audio::backend());
    ASSERT_NE(null, nullptr);
    const NullAudioBackend::Voice* v = null->Find(1);
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->params.gain, 0.5f, 1e-3f);
    EXPECT_NEAR(v->params.direction.x, -1.0f, 1e-3f);  // the sound is on the camera's left
    group->SetMute(true);
    w.world.Frame();
    EXPECT_EQ(null->Find(1)->params.gain, 0.0f);

    system->SetFocused(false);  // the window lost the focus
    w.world.Frame();
    EXPECT_TRUE(Audio::paused());
    EXPECT_TRUE(null->paused());
    system->SetFocused(true);
    w.world.Frame();
    EXPECT_FALSE(Audio::paused());
    // Hidden (a browser page in the background) holds it too; shown again while the focus is
    // still elsewhere, it stays held until the focus comes back.
    system->SetShown(false);
    w.world.Frame();
    EXPECT_TRUE(Audio::paused());
    system->SetFocused(false);
    system->SetShown(true);
    w.world.Frame();
    EXPECT_TRUE(Audio::paused());
    system->SetFocused(true);
    w.world.Frame();
    EXPECT_FALSE(Audio::paused());
}

TEST(AudioSource, DeactivatingStopsItAndANewBackendGetsANewVoice) {
    AudioWorld w;
    AudioSource* s = w.Source();
    s->loop = true;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // not on an inactive object
    EXPECT_FALSE(s->isPlaying());
    s->gameObject().SetActive(true);
    s->Play();
    auto fresh = std::make_unique<NullAudioBackend>();
    NullAudioBackend* now = fresh.get();
    // From here on w.null refers to the replaced backend, so the test reads the new one through
    // now.
    Audio::SetBackend(std::move(fresh));
    EXPECT_FALSE(s->isPlaying());  // its voice went with the old backend
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // Exactly one: the new backend holds only the voice made by the last Play.
    EXPECT_EQ(now->voiceCount(), 1);
}

TEST(AudioClip, RejectsARateOfZeroAndHalfStereoFrames) {
    EXPECT_THROW(AudioClip("x", std::vector<int16_t>(10), 0), std::invalid_argument);
    // Eleven samples in two channels would leave half a frame over.
    EXPECT_THROW(AudioClip("x", std::vector<int16_t>(11), 8000, 2), std::invalid_argument);
    // 16000 samples are 8000 stereo frames, one second at 8 kHz; counting samples instead of
    // frames would give two.
    EXPECT_NEAR(AudioClip("x", std::vector<int16_t>(16000), 8000, 2).length(), 1.0f, 1e-6f);
}

// OpenAL Soft itself, on the null driver the tests run with.
TEST(OpenAlAudioBackend, PlaysAndStopsAVoiceOnTheNullDriver) {
    testing_support::TestWorld world;  // sets ALSOFT_DRIVERS=null before the first AL call
    std::string error;
    auto backend = OpenAlAudioBackend::Open(error);
    if (!backend) GTEST_SKIP() << "OpenAL Soft has no null driver here: " << error;
    auto clip = HalfSecond();
    const int voice = backend->CreateVoice();
    ASSERT_GT(voice, 0);
    VoiceParams p;
    // Looping keeps the half-second clip from ending by itself, so only Stop can make the later
    // check false.
    p.loop = true;
    p.direction = Vector3(1, 0, 0);
    backend->Play(voice, *clip, p);
    EXPECT_TRUE(backend->IsPlaying(voice));
    backend->SetPaused(true);
    // A paused voice still counts as playing, as PauseHoldsEveryVoiceWhereItIs expects of a
    // source.
    EXPECT_TRUE(backend->IsPlaying(voice));
    backend->SetPaused(false);
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));
    backend->DestroyVoice(voice);
    // Asking about a destroyed voice has to answer false.
    EXPECT_FALSE(backend->IsPlaying(voice));
}

// The driver is the player's when they chose one; headless runs alone get the null driver.
TEST(AudioSetup, PrepareAudioDriverKeepsThePlayersChoice) {
    // Copies the value, because the pointer from getenv may become invalid once setenv or unsetenv
    // changes the variable. An empty optional keeps unset apart from set but empty.
    auto saved = [](const char* n) -> std::optional<std::string> {
        const char* v = std::getenv(n);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto drivers = saved("ALSOFT_DRIVERS"), conf = saved("ALSOFT_CONF");
    struct Case {
        bool headless;
        const char* drivers;
        const char* conf;
        bool opens;
        const char* driversAfter;
    };
    // Only a headless run with neither variable set is switched to the null driver and returns
    // false. A driver list or a config file of the user's own is left as it is, and so is a run
    // with a window. An empty driversAfter stands for a variable that is still unset.
    const Case cases[] = {
        {true, nullptr, nullptr, false, "null"},  {true, "wave", nullptr, true, "wave"},
        {true, nullptr, "/tmp/a.conf", true, ""}, {false, nullptr, nullptr, true, ""},
        {false, "pulse", nullptr, true, "pulse"},
    };
    for (const Case& c : cases) {
        // Both variables are set or cleared for each row, so no row inherits the result of the one
        // before.
        c.drivers ? setenv("ALSOFT_DRIVERS", c.drivers, 1) : unsetenv("ALSOFT_DRIVERS");
        c.conf ? setenv("ALSOFT_CONF", c.conf, 1) : unsetenv("ALSOFT_CONF");
        EXPECT_EQ(PrepareAudioDriver(c.headless), c.opens);
        const char* after = std::getenv("ALSOFT_DRIVERS");
        EXPECT_EQ(std::string(after ? after : ""), c.driversAfter);
    }
    // The environment belongs to the whole process, so later tests need the saved values back.
    drivers ? setenv("ALSOFT_DRIVERS", drivers->c_str(), 1) : unsetenv("ALSOFT_DRIVERS");
    conf ? setenv("ALSOFT_CONF", conf->c_str(), 1) : unsetenv("ALSOFT_CONF");
}

}  // namespace

TEST(AudioClip, ADeferredClipKnowsItsLengthAndRendersOnceWhenItsSamplesAreFirstRead) {
    int renders = 0;
    // The lambda holds renders by reference, so the counter is declared before the clip. The
    // stated 8000 frames at 8 kHz make one second, whatever the lambda returns.
    auto clip = std::make_shared<AudioClip>("late", 8000, 8000, 1, [&renders] {
        ++renders;
        return std::vector<int16_t>(6000, 7);  // short: the clip keeps its stated length
    });
    AudioWorld w;
    // Replaced before Source is called, since Source hands over the clip the world holds at that
    // moment.
    w.clip = clip;
    AudioSource* source = w.Source();
    source->Play();
    // 30 frames are half of the clip's second, so the source must still be playing.
    w.world.Frames(30);  // played on the null backend: only its length was needed
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(renders, 0);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(clip->samples().size(), 8000u);
    EXPECT_EQ(clip->samples()[5999], 7);
    // The 6000 rendered samples end at index 5999; the remaining 2000 are filled with silence.
    EXPECT_EQ(clip->samples()[6000], 0);
    // Three reads of samples() above, one render.
    EXPECT_EQ(renders, 1);
    // A deferred clip without a function to render it is refused at construction, not at the first
    // read.
    EXPECT_THROW(AudioClip("none", 10, 8000, 1, nullptr), std::invalid_argument);
}

// Before the first frame is shown, a clip still to be composed waits instead of being made on
// the spot: it counts as playing, follows a stop or new settings, and is made and started once
// the frame is out; after that nothing waits. A clip made already starts at once.
TEST(OpenAlAudioBackend, HoldsAClipStillToBeMadeUntilTheFirstFrameIsShown) {
    testing_support::TestWorld world;
    std::string error;
    auto backend = OpenAlAudioBackend::Open(error);
    if (!backend) GTEST_SKIP() << "OpenAL Soft has no null driver here: " << error;
    int renders = 0;
    auto deferred = [&renders] {
        return std::make_shared<AudioClip>("music", 800, 8000, 1, [&renders] {
            ++renders;
            return std::vector<int16_t>(800, 100);
        });
    };
    auto music = deferred(), stopped = deferred();
    const int a = backend->CreateVoice(), b = backend->CreateVoice(), c = backend->CreateVoice();
    VoiceParams loop;
    loop.loop = true;
    backend->Play(a, *music, loop);
    backend->Play(b, *stopped, loop);
    backend->Play(c, *HalfSecond(), loop);  // made already: plays now
    EXPECT_EQ(renders, 0);
    EXPECT_TRUE(backend->IsPlaying(a));
    EXPECT_TRUE(backend->IsPlaying(c));
    backend->Stop(b);
    EXPECT_FALSE(backend->IsPlaying(b));
    backend->StartHeld();
    EXPECT_EQ(renders, 1);  // the stopped one is never made
    EXPECT_TRUE(music->rendered());
    EXPECT_FALSE(stopped->rendered());
    EXPECT_TRUE(backend->IsPlaying(a));
    backend->Play(b, *stopped, loop);  // after the first frame: made and started at once
    EXPECT_EQ(renders, 2);
    EXPECT_TRUE(backend->IsPlaying(b));
}

// The clips still to be made are made one a call, oldest first; one made on being heard, or
// gone, is no longer waiting.
TEST(AudioClip, TheLongestWaitingClipIsMadeFirstAndAMadeOrGoneOneNoLongerWaits) {
    while (AudioClip::RenderOneWaiting()) {
    }
    std::vector<std::string> made;
    auto clip = [&made](const char* name) {
        return std::make_shared<AudioClip>(name, 10, 8000, 1, [&made, name] {
            made.push_back(name);
            return std::vector<int16_t>(10, 1);
        });
    };
    auto first = clip("first"), second = clip("second"), third = clip("third"), fourth = clip("fourth");
    second->samples();  // heard before its turn
    third.reset();
    EXPECT_TRUE(AudioClip::RenderOneWaiting());
    EXPECT_TRUE(AudioClip::RenderOneWaiting());
    EXPECT_FALSE(AudioClip::RenderOneWaiting());
    EXPECT_EQ(made, (std::vector<std::string>{"second", "first", "fourth"}));
    EXPECT_TRUE(fourth->rendered());
}
