#pragma once
// A service that lives as long as one scene and takes part in its frame: the physics world,
// the tween runner and the like. Get one with scene.System<T>() (created on first use, with the
// scene as its constructor argument); it is destroyed with the scene, so nothing it holds
// survives a reload. Lower Order() runs first within each phase.
namespace engine {

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual int Order() const { return 0; }
    // Start of the frame, after the input is polled and before the fixed steps: the interface
    // takes the frame's presses here, so the game sees them in the same frame.
    virtual void BeginFrame() {}
    // After every component's FixedUpdate and the fixed-step routines: the physics step.
    virtual void FixedStep() {}
    // After every component's Update and the frame's routines: tweens.
    virtual void Update() {}
    // After every component's LateUpdate.
    virtual void LateUpdate() {}
    // After the end-of-frame routines, before destroyed objects are freed.
    virtual void EndOfFrame() {}
    // The scene is about to free every object; the system is destroyed right after.
    virtual void OnSceneUnload() {}
};

}  // namespace engine
