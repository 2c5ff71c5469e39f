#include "engine/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Joystick::Awake() {
    if (background) {
        restPosition_ = portraitRest_ = background->anchoredPosition();
        portraitAnchor_ = background->anchorMin;
    }
    restKnown_ = background != nullptr;
}

void Joystick::PlaceForWindow() {
    if (!background || pointerId_ >= 0) return;
    const int wide = Screen::width() > Screen::height() ? 1 : 0;
    if (wide == placedWide_ && home == placedHome_) return;
    if (home == Home::Floating && !landscapeCorner && placedHome_ == Home::Floating) return;
    // The place the scene gave it, taken the first time the stick is moved from it (the scene may
    // set it after the stick woke).
    if (!scenePlaceKnown_) {
        scenePlaceKnown_ = true;
        portraitAnchor_ = background->anchorMin;
        portraitRest_ = background->anchoredPosition();
    }
    placedWide_ = wide;
    placedHome_ = home;
    Vector2 anchor = portraitAnchor_;
    restPosition_ = portraitRest_;
    if (home == Home::Left) {
        anchor = Vector2(0.0f, 0.0f);
        restPosition_ = cornerRestPosition;
    } else if (home == Home::Right) {
        anchor = Vector2(1.0f, 0.0f);
        restPosition_ = Vector2(-cornerRestPosition.x, cornerRestPosition.y);
    } else if (landscapeCorner && wide) {
        anchor = landscapeAnchor;
        restPosition_ = landscapeRestPosition;
    }
    background->anchorMin = background->anchorMax = anchor;
    restKnown_ = true;
    background->SetAnchoredPosition(restPosition_);
}

float Joystick::Radius() const {
    if (!background) return 1.0f;
    Vector2 s = background->size();
    // At least 1, so FollowFinger never divides by zero for a base without size.
    return std::max(1.0f, std::min(s.x, s.y) * 0.5f);
}

void Joystick::SetInput(const Vector2& raw) {
    float m = glm::length(raw);
    if (m > 1.0f) {
        input_ = raw / m;
        m = 1.0f;
    } else {
        input_ = raw;
    }
    if (m < deadZone) input_ = Vector2(0.0f);
    if (horizontalResponse > 0.0f && horizontalResponse != 1.0f && input_.x != 0.0f) {
        input_.x = std::copysign(std::pow(std::fabs(input_.x), horizontalResponse), input_.x);
        // A firmer sideways reading must not make a diagonal longer than a full drag: the
        // reading's length is what the car takes for its share of the top speed.
        const float length = glm::length(input_);
        if (length > 1.0f) input_ /= length;
    }
    if (handle)
        handle->SetAnchoredPosition((m > 0.0f ? raw / std::max(glm::length(raw), 1.0f) : Vector2(0.0f)) * Radius() *
                                    handleRange);
}

void Joystick::OnPointerDown(PointerEventData& e) {
    if (pointerId_ >= 0) return;  // one finger drives it
    pointerId_ = e.pointerId;
    usingKeys_ = false;
    // Floating: the base comes to the finger, and goes back to where it was on release. A base
    // kept in its corner stays there; the finger drives it from where it stands.
    if (background && home == Home::Floating) {
        restPosition_ = background->anchoredPosition();
        restKnown_ = true;
        RectTransform* parent = background->parentRect();
        Vector2 local;
        if (parent && parent->ScreenToLocal(e.position, local))
            background->SetAnchoredPosition(local - background->AnchorReference());
    }
    if (home == Home::Floating)
        SetInput(Vector2(0.0f));
    else
        FollowFinger(e.position);
    OnFingerDown.Raise();
}

void Joystick::OnDrag(PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    FollowFinger(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    ResetJoystick();
}

void Joystick::FollowFinger(const Vector2& screen) {
    if (!background) return;
    Vector2 local;
    if (!background->ScreenToLocal(screen, local)) return;
    // Own space of the base has its origin at the pivot; the centre of the base is the rest.
    UiRect r = background->rect();
    Vector2 offset = local - r.center();
    // With a radius of 100 and handleRange 1, a finger 50 to the right reads (0.5, 0). The floor
    // keeps a zero handleRange from dividing by zero.
    float range = Radius() * std::max(handleRange, 1e-3f);
    SetInput(offset / range);
}

void Joystick::ResetJoystick() {
    pointerId_ = -1;
    input_ = Vector2(0.0f);
    if (handle) handle->SetAnchoredPosition(Vector2(0.0f));
    if (background && restKnown_) background->SetAnchoredPosition(restPosition_);
}

void Joystick::OnDisable() {
    ResetJoystick();
}

void Joystick::Update() {
    PlaceForWindow();
    if (pointerId_ >= 0 || !keyboardAndGamepad) return;
    Vector2 keys(0.0f);
    if (Input::GetKey(Key::D) || Input::GetKey(Key::Right)) keys.x += 1.0f;
    if (Input::GetKey(Key::A) || Input::GetKey(Key::Left)) keys.x -= 1.0f;
    if (Input::GetKey(Key::W) || Input::GetKey(Key::Up)) keys.y += 1.0f;
    if (Input::GetKey(Key::S) || Input::GetKey(Key::Down)) keys.y -= 1.0f;
    Vector2 stick = Input::gamepadStick();
    Vector2 want = keys;
    // The longer vector wins and keys win a tie; two keys at right angles have length 1.41, which
    // SetInput cuts back to 1.
    if (glm::length(stick) > glm::length(keys)) want = stick;
    if (glm::length(want) > 0.0f) {
        usingKeys_ = true;
        SetInput(want);
    } else if (usingKeys_) {
        // Keys let go: back to rest, but leave input set by code (the autopilot) alone.
        usingKeys_ = false;
        SetInput(Vector2(0.0f));
    }
}

}  // namespace engine
