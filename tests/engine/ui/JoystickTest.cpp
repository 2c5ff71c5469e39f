#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using ui_test::UiWorld;

namespace {
struct Stick {
    UiWorld u;
    Joystick* j = UiBuilder::MakeJoystick(u.root(), "Joystick", 900.0f, Vector2(0, 350), 300.0f);
    int fingerDowns = 0;
    int token = Joystick::OnFingerDown.Add([this] { ++fingerDowns; });
    ~Stick() { Joystick::OnFingerDown.Remove(token); }
    // The bottom of the canvas is y = -960.
    static Vector2 Low(float x, float yAboveBottom) { return {x, -960.0f + yAboveBottom}; }
};
}  // namespace

TEST(Joystick, FloatsToTheFingerAndReadsItsOffsetOverTheRadius) {
    Stick s;
    Vector2 rest = s.j->background->anchoredPosition();
    s.u.Down(Stick::Low(-200, 300));
    EXPECT_EQ(s.fingerDowns, 1);
    EXPECT_EQ(s.j->background->anchoredPosition(), Vector2(-200, 300));  // the base came to the finger
    EXPECT_EQ(s.j->Direction(), Vector2(0));
    s.u.Move(Stick::Low(-200 + 75, 300));  // half the radius to the right
    EXPECT_NEAR(s.j->Horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(s.j->Vertical(), 0.0f, 1e-4f);
    EXPECT_NEAR(s.j->handle->anchoredPosition().x, 75.0f, 1e-3f);
    s.u.Move(Stick::Low(-200, 300 - 600));  // far below: clamped to the rim
    EXPECT_NEAR(s.j->Vertical(), -1.0f, 1e-4f);
    EXPECT_NEAR(s.j->handle->anchoredPosition().y, -150.0f, 1e-3f);
    s.u.Move(Stick::Low(-200 + 10, 300));  // inside the dead zone
    EXPECT_EQ(s.j->Direction(), Vector2(0));
    s.u.Up(Stick::Low(-190, 300));
    EXPECT_EQ(s.j->background->anchoredPosition(), rest);
    EXPECT_FALSE(s.j->isHeld());
}

// At home in a corner the base stays put: a finger in the touch area drives it from where it
// stands (already at the touch), and it stays on release; back to floating, it rests where the
// scene put it again.
TEST(Joystick, AtHomeInACornerTheBaseStaysAndTheFingerDrivesItFromThere) {
    Stick s;
    const Vector2 rest = s.j->background->anchoredPosition();
    s.j->home = Joystick::Home::Left;
    s.j->PlaceForWindow();
    EXPECT_EQ(s.j->background->anchorMin, Vector2(0.0f, 0.0f));
    EXPECT_EQ(s.j->background->anchoredPosition(), s.j->cornerRestPosition);
    // The base's centre is 280 units in from the canvas's left edge (-540) and bottom edge.
    s.u.Down(Stick::Low(-540 + 280 + 75, 280));
    EXPECT_NEAR(s.j->Horizontal(), 0.5f, 1e-4f);  // at once, from the base
    EXPECT_EQ(s.j->background->anchoredPosition(), s.j->cornerRestPosition);
    s.u.Up(Stick::Low(-540 + 280 + 75, 280));
    EXPECT_EQ(s.j->background->anchoredPosition(), s.j->cornerRestPosition);
    s.j->home = Joystick::Home::Right;
    s.j->PlaceForWindow();
    EXPECT_EQ(s.j->background->anchorMin, Vector2(1.0f, 0.0f));
    EXPECT_EQ(s.j->background->anchoredPosition(), Vector2(-280.0f, 280.0f));
    s.j->home = Joystick::Home::Floating;
    s.j->PlaceForWindow();
    EXPECT_EQ(s.j->background->anchoredPosition(), rest);
    s.u.Down(Stick::Low(-200, 300));
    EXPECT_EQ(s.j->background->anchoredPosition(), Vector2(-200, 300));  // floating again
}

TEST(Joystick, PressesAboveItsAreaAreNotItsAndResetLetsGo) {
    Stick s;
    s.u.Down({0, 500});  // upper half of the screen
    EXPECT_EQ(s.fingerDowns, 0);
    s.u.Up({0, 500});
    s.u.Down(Stick::Low(0, 350));
    s.u.Move(Stick::Low(150, 350));
    EXPECT_NEAR(s.j->Horizontal(), 1.0f, 1e-4f);
    s.j->ResetJoystick();
    EXPECT_EQ(s.j->Direction(), Vector2(0));
    EXPECT_EQ(s.j->handle->anchoredPosition(), Vector2(0));
    s.u.Move(Stick::Low(150, 350));  // the finger was let go: no more input from it
    EXPECT_EQ(s.j->Direction(), Vector2(0));
}

TEST(Joystick, KeysAndTheGamepadDriveTheSameDirection) {
    Stick s;
    Input::SetKey(Key::W, true);
    Input::SetKey(Key::D, true);
    s.u.world.Frame();
    EXPECT_NEAR(s.j->Horizontal(), 0.7071f, 1e-3f);
    EXPECT_NEAR(s.j->Vertical(), 0.7071f, 1e-3f);
    Input::SetKey(Key::W, false);
    Input::SetKey(Key::D, false);
    s.u.world.Frame();
    EXPECT_EQ(s.j->Direction(), Vector2(0));
    Input::SetGamepadStick({-0.6f, 0.0f});
    s.u.world.Frame();
    EXPECT_NEAR(s.j->Horizontal(), -0.6f, 1e-4f);
    Input::SetGamepadStick({0.05f, 0.0f});  // within the dead zone
    s.u.world.Frame();
    EXPECT_EQ(s.j->Direction(), Vector2(0));
    Input::SetGamepadStick({0.0f, 0.0f});
}

namespace {
// Reads the stick in each fixed step, as the car does.
class StepReader : public Component {
public:
    Joystick* stick = nullptr;
    float seen = 0.0f;
    void FixedUpdate() override { seen = stick->Horizontal(); }
};
}  // namespace

// A drag reaches the game in the frame it arrives: the fixed steps of that very frame see it.
TEST(Joystick, TheFixedStepsOfTheFrameAFingerMovesInSeeTheMove) {
    Stick s;
    auto* reader = s.u.world.Create("Car")->AddComponent<StepReader>();
    reader->stick = s.j;
    s.u.Down(Stick::Low(0, 300));
    s.u.Move(Stick::Low(75, 300));
    EXPECT_NEAR(reader->seen, 0.5f, 1e-4f);
}

// A softer sideways response reads a short drag firmly and a full one as 1, keeps the sign, leaves
// the vertical axis and the dead zone alone (a diagonal it would lengthen past 1 comes back to
// 1 along its new direction), and the knob still sits under the finger.
TEST(Joystick, SidewaysResponseShapesOnlyTheHorizontalReading) {
    Stick s;
    s.j->horizontalResponse = 0.5f;
    s.u.Down(Stick::Low(0, 350));
    struct Case {
        float dx, dy;  // drag from the base's centre, in canvas units (radius 150)
        float horizontal, vertical;
    };
    const Case cases[] = {{37.5f, 0, 0.5f, 0},
                          {-37.5f, 0, -0.5f, 0},
                          {150, 0, 1, 0},
                          {0, 75, 0, 0.5f},
                          {30, 60, std::sqrt(0.2f), 0.4f},
                          {90, 120, std::sqrt(0.6f) / std::sqrt(1.24f), 0.8f / std::sqrt(1.24f)},
                          {10, 0, 0, 0}};
    for (const Case& c : cases) {
        s.u.Move(Stick::Low(c.dx, 350 + c.dy));
        EXPECT_NEAR(s.j->Horizontal(), c.horizontal, 1e-3f) << c.dx << "," << c.dy;
        EXPECT_NEAR(s.j->Vertical(), c.vertical, 1e-3f) << c.dx << "," << c.dy;
    }
    s.u.Move(Stick::Low(37.5f, 350));
    EXPECT_NEAR(s.j->handle->anchoredPosition().x, 37.5f, 1e-3f);
}

// The reading's length is the car's share of its top speed: no direction may read longer than a
// full drag, and a drag to the rim still reads full, whatever the sideways response.
TEST(Joystick, NoDirectionReadsLongerThanAFullDrag) {
    for (float response : {0.6f, 0.5f, 0.3f, 2.0f}) {
        Stick s;
        s.j->horizontalResponse = response;
        s.u.Down(Stick::Low(0, 350));
        for (int degrees = 0; degrees < 360; degrees += 5) {
            const float a = float(degrees) * 3.14159265f / 180.0f;
            for (float reach : {0.5f, 1.0f, 2.0f}) {  // in radii (150 canvas units)
                s.u.Move(Stick::Low(150.0f * reach * std::cos(a), 350 + 150.0f * reach * std::sin(a)));
                const float length = glm::length(s.j->Direction());
                EXPECT_LE(length, 1.0f + 1e-5f) << response << " " << degrees << " " << reach;
                if (reach >= 1.0f && response < 1.0f) {
                    EXPECT_NEAR(length, 1.0f, 1e-4f) << response << " " << degrees << " " << reach;
                }
            }
        }
        s.u.Up(Stick::Low(0, 350));
    }
}
