/*
 * Builds tween cores and hands them to the runner of a scene. The value shortcuts wrap a property
 * in a getter and a setter and go through MakeValue, rotations have a core of their own that
 * slerps, and punches and shakes go through MakeOffset with a function that builds their curve.
 * These paths meet in Launch, which sets duration and target before adding the core to the runner;
 * sequences skip it and are added directly. Startup reads the start value and Apply writes each
 * step, so nothing is read from the target when a shortcut is called. Kill and KillAll find tweens
 * again by target pointer.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenMaking.h"
#include "engine/tween/TweenRunner.h"

namespace engine::Tweens {

namespace {

// Turns a Transform from the rotation it has at Startup to `to`, in local or world space. It has
// its own core because quaternions need slerp, which takes the shorter arc, where ValueTween
// blends linearly.
class RotationTween : public TweenCore {
public:
    // Not owned. Rotate and LocalRotate also pass the same Transform as the tween's target, so the
    // tween ends with it.
    Transform* t = nullptr;
    bool local = false;
    Quaternion from{1, 0, 0, 0}, to{1, 0, 0, 0};

protected:
    void Startup() override { from = local ? t->localRotation() : t->rotation(); }
    void Apply(float e, float, bool) override {
        // At the end `to` is written as it is, so no rounding from slerp or normalize remains in
        // the final rotation.
        Quaternion q = e >= 1.0f ? to : glm::normalize(glm::slerp(from, to, e));
        if (local)
            t->SetLocalRotation(q);
        else
            t->SetRotation(q);
    }
};

// Punch and shake: a base captured at the start plus an offset that is zero at both ends.
class OffsetTween : public TweenCore {
public:
    std::function<Vector3()> getter;
    std::function<void(const Vector3& base, const Vector3& offset)> setter;
    // A function that returns a function: the outer one runs once in Startup, which is when
    // ShakeOf draws its random points.
    std::function<std::function<Vector3(float)>()> makeCurve;  // built when the tween starts
    Vector3 base{0.0f};

protected:
    void Startup() override {
        base = getter();
        curve_ = makeCurve();
    }
    void Apply(float e, float raw, bool) override {
        (void)raw;
        // Both ends bypass the curve and pass a zero offset, so the base comes back exactly,
        // whatever the curve would give there.
        setter(base, e >= 1.0f || e <= 0.0f ? Vector3(0.0f) : curve_(e));
    }

private:
    std::function<Vector3(float)> curve_;
};

// Waypoints of a shake, decided when it starts; straight lines between them.
// The shake swings in the plane of the strength's two largest axes (so a shake about one or two
// axes uses all of its strength), starting along the largest within the randomness and turning
// about the opposite way at each point; the third axis gets a random share.
std::function<Vector3(float)> ShakeOf(const Vector3& strength, float duration, int vibrato, float randomness,
                                      bool fadeOut) {
    // One segment per swing, with vibrato raised to at least 1. Vibrato 10 over 0.5 s gives 5
    // segments and 6 points. The minimum of 2 guarantees an inner point, since the first and last
    // stay zero.
    int segments = std::max(2, int(std::lround(float(std::max(vibrato, 1)) * std::max(duration, 0.0f))));
    std::vector<Vector3> points(size_t(segments + 1), Vector3(0.0f));
    int axes[3] = {0, 1, 2};
    // Orders the axis indices by size of strength, largest first; equal ones keep the order x, y,
    // z. Strength (1, 5, 3) gives 1, 2, 0: y takes the cosine, z the sine and x the random share.
    std::stable_sort(axes, axes + 3, [&](int a, int b) { return std::fabs(strength[a]) > std::fabs(strength[b]); });
    float rnd = Mathf::Clamp(randomness, 0.0f, 180.0f);
    // Starts on either side of the largest axis, off it by at most half the randomness: 90 degrees
    // allows 45 each way.
    float angle = (Random::Range(0, 2) == 0 ? 0.0f : 180.0f) + Random::Range(-rnd, rnd) * 0.5f;
    for (int i = 1; i < segments; ++i) {
        // Half a turn plus or minus the randomness: with 90, the next direction lies 90 to 270
        // degrees on from the last.
        if (i > 1) angle += 180.0f + Random::Range(-rnd, rnd);
        float a = angle * Mathf::Deg2Rad;
        Vector3 dir(0.0f);
        dir[axes[0]] = std::cos(a);
        dir[axes[1]] = std::sin(a);
        dir[axes[2]] = Random::Range(-1.0f, 1.0f);
        // The first swing has full strength and later ones shrink evenly: with 5 segments the
        // factors are 1, 0.8, 0.6 and 0.4, and the closing point is zero.
        float fade = fadeOut ? 1.0f - float(i - 1) / float(segments) : 1.0f;
        points[size_t(i)] = dir * strength * fade;
    }
    // The points are captured by copy because the curve outlives this call.
    return [points, segments](float t) {
        float p = Mathf::Clamp01(t) * float(segments);
        // At t = 1, p equals `segments`; holding i one lower keeps i + 1 inside the list and makes
        // f 1, which gives the last point.
        int i = std::min(int(p), segments - 1);
        float f = p - float(i);
        return points[size_t(i)] + (points[size_t(i + 1)] - points[size_t(i)]) * f;
    };
}

// Uses System, which yields a reference, because launching needs a runner; Kill and KillAll use
// FindSystem and accept that there is none.
TweenRunner& RunnerOf(Scene& scene) {
    return scene.System<TweenRunner>();
}

}  // namespace

// The target is set before the core joins the runner, so KillTweensOf can match it from then on. A
// negative duration becomes zero, and a null target is allowed.
Tween Launch(const std::shared_ptr<TweenCore>& core, float duration, const Object* target, Scene& scene) {
    core->duration = duration < 0.0f ? 0.0f : duration;
    core->SetTarget(target);
    RunnerOf(scene).Add(core);
    return Tween(core);
}

// The target serves twice: its scene supplies the runner, and its address is what Kill looks for.
Tween MakeOffset(Component& target, std::function<Vector3()> getter,
                 std::function<void(const Vector3&, const Vector3&)> setter,
                 std::function<std::function<Vector3(float)>()> makeCurve, float duration) {
    auto core = std::make_shared<OffsetTween>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->makeCurve = std::move(makeCurve);
    return Launch(core, duration, &target, target.scene());
}

// Captures by value, so the curve keeps its own copy of `punch` after the caller's vector is gone.
std::function<Vector3(float)> PunchOf(const Vector3& punch, float duration, int vibrato, float elasticity) {
    return [=](float t) { return punch * PunchCurve(t, duration, vibrato, elasticity); };
}

// A sine under a linear fade, with at least one full oscillation; elasticity scales only the
// backward half-swings. Vibrato 10 over 0.3 s gives 3 oscillations: at t = 0.25 the sine is -1,
// elasticity 0.5 makes it -0.5, and the fade of 0.75 leaves -0.375.
float PunchCurve(float t, float duration, int vibrato, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    float oscillations = std::max(1.0f, float(std::max(vibrato, 1)) * std::max(duration, 0.0f));
    float s = std::sin(2.0f * Mathf::PI * oscillations * t);
    if (s < 0.0f) s *= Mathf::Clamp01(elasticity);
    return s * (1.0f - t);
}

// Runs in the active scene's runner even when a target is given, since an Object pointer alone
// does not tell its scene here.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration,
         const Object* target) {
    return MakeValue<float>(std::move(getter), std::move(setter), endValue, duration, target, SceneManager::Active());
}

Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& endValue, float duration,
         const Object* target) {
    return MakeValue<Vector3>(std::move(getter), std::move(setter), endValue, duration, target, SceneManager::Active());
}

Sequence NewSequence() {
    return NewSequence(SceneManager::Active());
}

// Added without Launch, so neither a target nor a duration is set on the sequence here.
Sequence NewSequence(Scene& scene) {
    auto core = std::make_shared<SequenceCore>();
    RunnerOf(scene).Add(core);
    return Sequence(core);
}

// The lambdas hold a bare pointer to the Transform. That works because the same Transform is
// passed as the target and the tween dies with it; the other shortcuts rely on this too.
Tween Scale(Transform& t, const Vector3& endValue, float duration) {
    Transform* p = &t;
    return MakeValue<Vector3>([p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, endValue,
                              duration, &t, t.scene());
}
Tween Scale(Transform& t, float endValue, float duration) {
    return Scale(t, Vector3(endValue), duration);
}

Tween Move(Transform& t, const Vector3& endValue, float duration) {
    Transform* p = &t;
    return MakeValue<Vector3>([p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, endValue, duration,
                              &t, t.scene());
}

Tween LocalMove(Transform& t, const Vector3& endValue, float duration) {
    Transform* p = &t;
    return MakeValue<Vector3>([p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, endValue,
                              duration, &t, t.scene());
}

// Each step reads the whole local position again and replaces one component, so tweens on
// different axes of one Transform can run together. An axis outside 0..2 is clamped: 5 acts as z.
Tween LocalMoveAxis(Transform& t, int axis, float endValue, float duration) {
    Transform* p = &t;
    axis = std::clamp(axis, 0, 2);
    return MakeValue<float>([p, axis] { return p->localPosition()[axis]; },
                            [p, axis](float v) {
                                Vector3 l = p->localPosition();
                                l[axis] = v;
                                p->SetLocalPosition(l);
                            },
                            endValue, duration, &t, t.scene());
}
Tween LocalMoveX(Transform& t, float v, float d) {
    return LocalMoveAxis(t, 0, v, d);
}
Tween LocalMoveY(Transform& t, float v, float d) {
    return LocalMoveAxis(t, 1, v, d);
}
Tween LocalMoveZ(Transform& t, float v, float d) {
    return LocalMoveAxis(t, 2, v, d);
}

Tween Rotate(Transform& t, const Vector3& endEulers, float duration) {
    auto core = std::make_shared<RotationTween>();
    core->t = &t;
    core->to = Quat::Euler(endEulers);
    return Launch(core, duration, &t, t.scene());
}

Tween LocalRotate(Transform& t, const Vector3& endEulers, float duration) {
    auto core = std::make_shared<RotationTween>();
    core->t = &t;
    core->local = true;
    core->to = Quat::Euler(endEulers);
    return Launch(core, duration, &t, t.scene());
}

// The outer lambda copies the punch settings, as it is called only when the tween starts, after
// this function has returned.
Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    return MakeOffset(
        t, [p] { return p->localScale(); }, [p](const Vector3& b, const Vector3& o) { p->SetLocalScale(b + o); },
        [=] { return PunchOf(punch, duration, vibrato, elasticity); }, duration);
}

Tween PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    return MakeOffset(
        t, [p] { return p->localPosition(); }, [p](const Vector3& b, const Vector3& o) { p->SetLocalPosition(b + o); },
        [=] { return PunchOf(punch, duration, vibrato, elasticity); }, duration);
}

namespace {
// Rotation offsets are applied on top of the start rotation, which is kept exactly.
Tween RotationOffset(Transform& t, std::function<std::function<Vector3(float)>()> makeCurve, float duration) {
    Transform* p = &t;
    // Shared by both lambdas: the getter stores the start rotation here and the setter reads it.
    // MakeOffset's base is a Vector3 and cannot carry a quaternion.
    auto start = std::make_shared<Quaternion>(1, 0, 0, 0);
    return MakeOffset(
        t,
        [p, start] {
            *start = p->localRotation();
            // A placeholder base, which the setter ignores.
            return Vector3(0.0f);
        },
        [p, start](const Vector3&, const Vector3& o) {
            // A zero offset restores the stored rotation without a multiplication, so both ends
            // match it exactly. With the offset on the right of the product, it turns about the
            // object's own axes as they stood at the start.
            p->SetLocalRotation(o == Vector3(0.0f) ? *start : *start * Quat::Euler(o));
        },
        std::move(makeCurve), duration);
}
}  // namespace

Tween PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return RotationOffset(
        t, [=] { return PunchOf(punch, duration, vibrato, elasticity); }, duration);
}

Tween ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut) {
    Transform* p = &t;
    return MakeOffset(
        t, [p] { return p->localPosition(); }, [p](const Vector3& b, const Vector3& o) { p->SetLocalPosition(b + o); },
        [=] { return ShakeOf(strength, duration, vibrato, randomness, fadeOut); }, duration);
}

Tween ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut) {
    return RotationOffset(
        t, [=] { return ShakeOf(strength, duration, vibrato, randomness, fadeOut); }, duration);
}

Tween ShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    Transform* p = &t;
    return MakeOffset(
        t, [p] { return p->localScale(); }, [p](const Vector3& b, const Vector3& o) { p->SetLocalScale(b + o); },
        [=] { return ShakeOf(strength, duration, vibrato, randomness, fadeOut); }, duration);
}

Tween ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeScale(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

// The scene is reached through the target's concrete type, Component or GameObject. The match is
// by exact pointer, so passing a GameObject leaves its components' tweens running; KillAll covers
// those.
int Kill(const Object& target, bool complete) {
    Scene* scene = nullptr;
    if (auto* c = dynamic_cast<const Component*>(&target))
        scene = &c->scene();
    else if (auto* g = dynamic_cast<const GameObject*>(&target))
        scene = &g->scene();
    // An Object of another kind offers no scene to search.
    if (!scene) return 0;
    TweenRunner* runner = scene->FindSystem<TweenRunner>();
    return runner ? runner->KillTweensOf(&target, complete) : 0;
}

// Sums the kills for the object and for each of its components. Child objects are not visited.
int KillAll(const GameObject& object, bool complete) {
    TweenRunner* runner = object.scene().FindSystem<TweenRunner>();
    if (!runner) return 0;
    int n = runner->KillTweensOf(&object, complete);
    for (auto& c : object.components()) n += runner->KillTweensOf(c.get(), complete);
    return n;
}

}  // namespace engine::Tweens
