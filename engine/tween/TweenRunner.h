#pragma once
// Advances the tweens of one scene once per frame, after every Update, in game time or real
// time as each tween asks. It lives and dies with its scene: at an unload every tween is killed
// (without completing), endless loops included, so nothing animates a removed object.
#include <memory>
#include <vector>

#include "engine/scene/SceneSystem.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Scene;

class TweenRunner : public SceneSystem {
public:
    explicit TweenRunner(Scene& scene) : scene_(scene) {}
    ~TweenRunner() override;

    void Add(std::shared_ptr<TweenCore> tween);
    void Update() override;
    void OnSceneUnload() override;

    // Kills every tween whose target is `target`; returns how many.
    int KillTweensOf(const Object* target, bool complete = false);
    void KillAll(bool complete = false);
    // Tweens still running (nested ones count through their sequence).
    int ActiveCount() const;

    Scene& scene() const { return scene_; }

private:
    Scene& scene_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    bool updating_ = false;
};

}  // namespace engine
