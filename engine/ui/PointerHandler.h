#pragma once
// What an interface component does with presses. The event system finds the top-most element
// under a press and, from it upwards, the first object with a handler; that object's handlers
// get the press, its drags and its release, and a click when the release lands on it again.
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0.0f};  // window pixels, origin bottom-left
    Vector2 delta{0.0f};
    GameObject* pressed = nullptr;  // the object that took the press
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // Whether this handler takes presses now (a disabled control does not).
    virtual bool HandlesPointer() const { return true; }
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    // Another element took a press (an input field loses its focus).
    virtual void OnDeselect() {}
};

}  // namespace engine
