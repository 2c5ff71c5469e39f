/*
 * Steps a scene's tweens once per Update and afterwards drops the finished, killed and nested
 * ones. Completion callbacks run inside these loops and may add or kill tweens, so Update holds
 * its own pointer to the current tween and the kill methods walk a copy of the list.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace engine {

TweenRunner::~TweenRunner() {
    KillAll(false);
}

void TweenRunner::Add(std::shared_ptr<TweenCore> tween) {
    tweens_.push_back(std::move(tween));
}

void TweenRunner::Update() {
    updating_ = true;
    const float scaled = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    // Index loop: tweens made by callbacks are appended and first advanced next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (!t->active || t->nested || !t->playing) continue;
        try {
            t->Advance(t->unscaled ? real : scaled);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("TweenRunner : a tween threw: ") + e.what());
            // Switched off so that it is swept below and does not throw again next frame; the rest
            // still advance.
            t->active = false;
        }
    }
    updating_ = false;
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const std::shared_ptr<TweenCore>& t) { return !t->active || t->nested; }),
                  tweens_.end());
}

void TweenRunner::OnSceneUnload() {
    KillAll(false);
}

int TweenRunner::KillTweensOf(const Object* target, bool complete) {
    int n = 0;
    std::vector<std::shared_ptr<TweenCore>> snapshot = tweens_;
    // A null target matches nothing; without that test it would match the tweens that have no
    // target.
    for (auto& t : snapshot)
        if (t->active && !t->nested && target && t->target() == target) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

void TweenRunner::KillAll(bool complete) {
    std::vector<std::shared_ptr<TweenCore>> snapshot = tweens_;
    for (auto& t : snapshot)
        if (!t->nested) t->Kill(complete);
    // Update indexes up to a count taken beforehand, so during it the dead entries stay until its
    // own sweep.
    if (!updating_) tweens_.clear();
}

int TweenRunner::ActiveCount() const {
    int n = 0;
    for (auto& t : tweens_)
        if (t->active && !t->nested) ++n;
    return n;
}

}  // namespace engine
