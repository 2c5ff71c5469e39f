#pragma once
// The on-screen driving stick. Its own rectangle is the touch area (the lower part of the
// screen): where a finger goes down, the stick's base jumps there and the knob follows the
// finger within handleRange x the base's radius. The direction is the knob's offset over that
// radius (each axis -1..1); inside the dead zone it reads zero. When no finger holds it, the
// keys (WASD, arrows) and a gamepad's left stick drive the same direction. On release the base
// goes back to where the scene put it.
#include "engine/event/Event.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

class Joystick : public Component, public PointerHandler {
public:
    float handleRange = 1.0f;
    float deadZone = 0.1f;  // share of the radius that reads as no input
    // Response of the sideways axis: the reading is |x|^horizontalResponse with x's sign. 1 reads
    // the knob as it stands; below 1 a short sideways drag already reads firmly (steering a car
    // with a thumb that also holds the throttle), while a full drag still reads 1. A diagonal
    // that the reshaping would lengthen past 1 is shortened back to 1, keeping its direction.
    float horizontalResponse = 1.0f;
    RectTransform* background = nullptr;
    RectTransform* handle = nullptr;
    bool keyboardAndGamepad = true;
    // Where the base rests in a window wider than tall: under the left thumb in the lower corner
    // (landscapeAnchor in the touch area, landscapeRestPosition from there). A window taller
    // than wide keeps the place the scene gave it. Followed as the window changes shape.
    bool landscapeCorner = false;
    Vector2 landscapeAnchor{0.0f, 0.0f};
    Vector2 landscapeRestPosition{280.0f, 280.0f};
    // Where the base lives. Floating: it comes to the finger (and rests where the scene or the
    // landscape corner puts it). Left or Right: it stays in that lower corner of the touch area
    // (cornerRestPosition from the corner, mirrored on the right), and a finger anywhere in the
    // touch area drives it from there, for a player who steers with one thumb always on one side.
    enum class Home { Floating = 0, Left = 1, Right = 2 };
    Home home = Home::Floating;
    Vector2 cornerRestPosition{280.0f, 280.0f};

    // Raised whenever a finger goes down on any joystick.
    static inline Event<> OnFingerDown;

    Vector2 Direction() const { return input_; }
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    bool isHeld() const { return pointerId_ >= 0; }
    // The base's place for the window as it is now (done each frame; tests call it after a resize).
    void PlaceForWindow();
    // Input to zero, knob to the centre, base back to its place; a finger still down is let go.
    void ResetJoystick();
    // Drives the stick from code, as a finger would (the autopilot).
    void SetDirection(const Vector2& direction) { SetInput(direction); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

private:
    float Radius() const;
    void SetInput(const Vector2& raw);
    void FollowFinger(const Vector2& screen);

    Vector2 input_{0.0f};
    Vector2 restPosition_{0.0f};
    bool restKnown_ = false;
    Vector2 portraitAnchor_{0.5f, 0.0f};
    Vector2 portraitRest_{0.0f};
    int placedWide_ = -1;  // -1: not placed yet; else whether it was placed for a wide window
    Home placedHome_ = Home::Floating;
    bool scenePlaceKnown_ = false;
    int pointerId_ = -1;
    bool usingKeys_ = false;
};

}  // namespace engine
