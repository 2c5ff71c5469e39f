#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/app/AudioSetup.h"
#include "engine/app/PlatformSetup.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"

using namespace engine;

namespace {
void Send(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);  // the window hears of it at once, as from the system's own event
}
}  // namespace

// The window raises its focus and visibility signals as SDL hears of them, and the sound that
// AttachAudio adds after the window (as the game's start does) listens: it holds while the
// window has lost the focus or is hidden, and only while either holds.
TEST(WindowFocus, TheSoundHoldsWhileTheWindowIsAwayAndGoesOnWhenItIsBack) {
    LaunchOptions options;
    options.headless = false;
    Application app(options);
    if (!AttachWindowPlatform(app)) GTEST_SKIP() << "no window here";
    AttachAudio(app, false, true);
    AudioSystem* audio = app.FindSystem<AudioSystem>();
    ASSERT_NE(audio, nullptr);

    struct Step {
        Uint8 event;
        bool paused;
    };
    const Step steps[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true},   {SDL_WINDOWEVENT_HIDDEN, true},
                          {SDL_WINDOWEVENT_FOCUS_GAINED, true},  // still hidden
                          {SDL_WINDOWEVENT_SHOWN, false},       {SDL_WINDOWEVENT_HIDDEN, true},
                          {SDL_WINDOWEVENT_SHOWN, false}};
    for (const Step& s : steps) {
        Send(s.event);
        audio->BeginFrame();
        EXPECT_EQ(Audio::paused(), s.paused) << int(s.event);
    }
}
