/*
 * Feeds hand-built SDL events to SdlInput::Handle and checks what they leave in Input, so no
 * window, mouse or touch screen is needed. Input is static and outlives a test, which is why each
 * test resets it before making its SdlInput. Mouse events carry window points and finger events
 * fractions of the window; both must come out as drawable pixels with y up, while keys end up as
 * held and released states.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/SdlInput.h"

using namespace engine;

namespace {

// A window of 100 x 200 points drawn at 2 pixels a point: drawable 200 x 400 pixels, y up.
const Vector2 kRatio{2.0f, 2.0f};
// The height is what turns y over: a mouse at window y 20 is 20 * 2 = 40 pixels down, so it is
// reported at 400 - 40 = 360.
const Vector2 kDrawable{200.0f, 400.0f};

// SDL_Event is a union, so only the member that belongs to the type may be filled; for a motion
// the button argument is ignored.
SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A repeat other than 0 marks an event the system sends while a key is held down, not a new press.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

}  // namespace

TEST(SdlInput, TheMouseIsFingerZeroInDrawablePixelsWithYUp) {
    Input::Reset();
    SdlInput input;
    input.Handle(Mouse(SDL_MOUSEMOTION, 0, 5, 5), kRatio, kDrawable);  // no button held: not a finger
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), kRatio, kDrawable);
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), kRatio, kDrawable);
    input.Handle(Mouse(SDL_MOUSEMOTION, 0, 30, 50), kRatio, kDrawable);
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 50), kRatio, kDrawable);
    input.Handle(Mouse(SDL_MOUSEMOTION, 0, 40, 60), kRatio, kDrawable);  // released: ignored again
    const auto& events = Input::pointerEvents();
    ASSERT_EQ(events.size(), 3u);
    struct Want {
        PointerEvent::Type type;
        Vector2 at;
    };
    // Only the left button's press, drag and release are left of the six events; (30, 50) becomes
    // 30 * 2 = 60 and 400 - 50 * 2 = 300.
    const Want want[] = {{PointerEvent::Type::Down, {20, 360}},
                         {PointerEvent::Type::Move, {60, 300}},
                         {PointerEvent::Type::Up, {60, 300}}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].type, want[i].type) << i;
        EXPECT_EQ(events[i].id, 0) << i;
        EXPECT_FLOAT_EQ(events[i].position.x, want[i].at.x) << i;
        EXPECT_FLOAT_EQ(events[i].position.y, want[i].at.y) << i;
    }
}

TEST(SdlInput, TouchesKeepTheirOwnIdsApartFromTheMouse) {
    Input::Reset();
    SdlInput input;
    // Touch coordinates come as shares of the window, y down.
    input.Handle(Finger(SDL_FINGERDOWN, 0, 0.25f, 0.75f), kRatio, kDrawable);
    // This finger never went down, yet its move is reported; y 0 is the window's top, hence 400
    // below.
    input.Handle(Finger(SDL_FINGERMOTION, 6, 0.5f, 0.0f), kRatio, kDrawable);
    input.Handle(Finger(SDL_FINGERUP, 0, 0.25f, 0.5f), kRatio, kDrawable);
    const auto& events = Input::pointerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(events[0].id, 1);  // never 0, which is the mouse
    EXPECT_FLOAT_EQ(events[0].position.x, 50.0f);
    EXPECT_FLOAT_EQ(events[0].position.y, 100.0f);
    EXPECT_EQ(events[1].type, PointerEvent::Type::Move);
    // The reported id is SDL's plus one: 6 becomes 7, and 0 becomes 1.
    EXPECT_EQ(events[1].id, 7);
    EXPECT_FLOAT_EQ(events[1].position.y, 400.0f);
    EXPECT_EQ(events[2].type, PointerEvent::Type::Up);
    EXPECT_EQ(events[2].id, 1);
}

TEST(SdlInput, KeysDriveTheirStateAndIgnoreTheKeyboardsRepeats) {
    Input::Reset();
    SdlInput input;
    input.Handle(KeyEvent(SDL_KEYDOWN, SDLK_w), kRatio, kDrawable);
    input.Handle(KeyEvent(SDL_KEYDOWN, SDLK_UP, 1), kRatio, kDrawable);  // a repeat without a press
    // The keypad's Enter counts as Return.
    input.Handle(KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER), kRatio, kDrawable);
    input.Handle(KeyEvent(SDL_KEYDOWN, SDLK_F5), kRatio, kDrawable);  // not one of the game's keys
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetKey(Key::Up));
    EXPECT_TRUE(Input::GetKey(Key::Return));
    input.Handle(KeyEvent(SDL_KEYUP, SDLK_w), kRatio, kDrawable);
    EXPECT_FALSE(Input::GetKey(Key::W));
    // The press and the release fall in the same frame, and the release is still seen.
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
}
