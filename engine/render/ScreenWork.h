#pragma once
// Whether the work only the picture shows is done: particles, skid trails, the wheels' meshes
// following their suspension, the HUD's racer pointer. A headless run has no picture and leaves
// that work out; nothing the game decides reads it, so its saves, analytics and every body's pose
// stay the same to the byte. A test that looks at that work asks for it. Process-wide, as the
// run's window is: the application says whether the run is headless.
namespace engine {

class ScreenWork {
public:
    // In a window, or headless when asked for.
    static bool done();
    // Headless too (a test of what is shown); false leaves it to the window again.
    static void Ask(bool headlessToo) { asked_ = headlessToo; }
    // The application running now is headless (set as it starts and cleared as it ends).
    static void SetHeadless(bool headless) { headless_ = headless; }

private:
    static inline bool asked_ = false;
    static inline bool headless_ = false;
};

}  // namespace engine
