#pragma once
// What the tween shortcuts are made of (engine/tween/Tweens and the interface's own in
// engine/ui/UiTweens): a value between its start and an end, an offset about the start, and the
// launch of a tween in a scene's runner, dying with its target.
#include <functional>
#include <memory>

#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace engine {

class Component;
class Object;
class Scene;

namespace Tweens {

template <class T>
class ValueTween : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T from{}, to{};

protected:
    void Startup() override { from = getter(); }
    void Apply(float e, float, bool) override { setter(e >= 1.0f ? to : from + (to - from) * e); }
};

// Starts the tween in the scene's runner, for `duration` seconds, dying with `target` (if any).
Tween Launch(const std::shared_ptr<TweenCore>& core, float duration, const Object* target, Scene& scene);

template <class T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, const T& end, float duration,
                const Object* target, Scene& scene) {
    auto core = std::make_shared<ValueTween<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->to = end;
    return Launch(core, duration, target, scene);
}

// Punch and shake: a base captured at the start plus the offset `makeCurve` builds then, zero
// at both ends; dies with `target`, in its scene.
Tween MakeOffset(Component& target, std::function<Vector3()> getter,
                 std::function<void(const Vector3&, const Vector3&)> setter,
                 std::function<std::function<Vector3(float)>()> makeCurve, float duration);
// The punch's offset at a moment of the tween (PunchCurve along `punch`).
std::function<Vector3(float)> PunchOf(const Vector3& punch, float duration, int vibrato, float elasticity);

}  // namespace Tweens
}  // namespace engine
