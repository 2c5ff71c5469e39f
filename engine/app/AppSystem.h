#pragma once
// A service that lives as long as the application (across scene reloads) and takes part in
// every frame: the window and its input, the renderer, the UI drawing, audio.
namespace engine {

class Scene;

class AppSystem {
public:
    virtual ~AppSystem() = default;
    // Lower runs first in each phase.
    virtual int Order() const { return 0; }
    // Start of the frame: poll the window and feed engine::Input.
    virtual void BeginFrame() {}
    // After LateUpdate: draw the loaded scene.
    virtual void Render(Scene&) {}
    // After every Render: present the frame (swap buffers, write a screenshot).
    virtual void Present() {}
    // A new scene has been built.
    virtual void OnSceneLoaded(Scene&) {}
};

}  // namespace engine
