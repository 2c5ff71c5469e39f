/*
 * Writes a line of object, tween and routine counts on the first frame at or after each due time.
 */
#include "engine/app/SceneStats.h"

#include "engine/log/Debug.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

void SceneStats::Render(Scene& scene) {
    const double now = Time::timeAsDouble();
    // The tiny slack accepts a frame that falls short only by rounding.
    if (now + 1e-9 < next_) return;
    // Counted from now, so one long frame gives one line, not a burst of late ones.
    next_ = now + interval_;
    const TweenRunner* tweens = scene.FindSystem<TweenRunner>();
    Debug::Log(Format("SceneStats : {0} s: {1} objects, {2} tweens, {3} routines", static_cast<long long>(now + 0.5),
                      scene.objectCount(), tweens ? tweens->ActiveCount() : 0, scene.routines().Count()));
}

}  // namespace engine
