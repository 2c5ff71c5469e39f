#pragma once
// Whether the player is using a touch screen or keys, so hints can name what is in their hands:
// a finger on the screen makes it touch, a key or a gamepad button makes it keys (the mouse,
// which stands in for a finger on the desktop, changes nothing). It starts as touch in a browser
// on a touch screen, keys elsewhere. Process-wide, as the input itself is.
namespace engine {

class LastInput {
public:
    static bool touch();
    static void SetTouch(bool touch) { touch_ = touch ? 1 : 0; }
    // Reads this frame's input (the interface's event system calls it at the start of each frame).
    static void Observe();

private:
    static inline int touch_ = -1;  // -1: not known yet
};

}  // namespace engine
