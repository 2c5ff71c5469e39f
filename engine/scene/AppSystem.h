#pragma once
// A service that lives as long as the application (across scene reloads) and takes part in
// every frame: the window and its input, the renderer, the UI drawing, audio.
namespace engine {

class Scene;

// What a system may ask of the application that runs it (engine::Application).
class AppHost {
public:
    // True during the frame that will end the run (so a screenshot can be taken in it).
    virtual bool IsFinalFrame() const = 0;
    // A system that could not do what the command line asked (a screenshot that could not be
    // written) sets the run's exit code so a script sees the failure.
    virtual void SetExitCode(int code) = 0;

protected:
    ~AppHost() = default;
};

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

    // The application the system was added to (none before).
    AppHost* host() const { return host_; }

private:
    friend class Application;
    AppHost* host_ = nullptr;
};

}  // namespace engine
