#pragma once
// Making tweens. Each shortcut animates one property of a target from its value when the tween
// starts (after its delay) to the given end value, in the target's scene; the tween dies with
// the target. Defaults: ease OutQuad, one loop, game time.
//
// Punch: the value swings about its start towards start + punch and back, `vibrato`
// oscillations per second, dying away; elasticity 0..1 is how far each swing goes back past
// the start; at the end it is exactly the start. Shake: the value jumps about its start in
// directions within `strength` (swinging in the plane of its two largest axes, the first swing
// close to the largest), `vibrato` times per second; `randomness` (degrees, 0..180)
// is how far each new direction may turn from the opposite of the last; fadeOut makes it die
// away; it ends exactly at the start.
#include <functional>

#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Scene;
class GameObject;
class Transform;

namespace Tweens {

// A float of anything: getter and setter. Without a target it lives in the loaded scene.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration,
         const Object* target = nullptr);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& endValue, float duration,
         const Object* target = nullptr);
// A new empty sequence in the loaded scene (or the given one).
Sequence NewSequence();
Sequence NewSequence(Scene& scene);

Tween Scale(Transform& t, const Vector3& endValue, float duration);
Tween Scale(Transform& t, float endValue, float duration);
Tween Move(Transform& t, const Vector3& endValue, float duration);
Tween LocalMove(Transform& t, const Vector3& endValue, float duration);
// axis 0 x, 1 y, 2 z
Tween LocalMoveAxis(Transform& t, int axis, float endValue, float duration);
Tween LocalMoveX(Transform& t, float endValue, float duration);
Tween LocalMoveY(Transform& t, float endValue, float duration);
Tween LocalMoveZ(Transform& t, float endValue, float duration);
// To Euler angles (degrees), by the shortest way.
Tween Rotate(Transform& t, const Vector3& endEulers, float duration);
Tween LocalRotate(Transform& t, const Vector3& endEulers, float duration);

Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// Punch of the local Euler angles (degrees).
Tween PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);

Tween ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato = 10, float randomness = 90.0f,
                 bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                 bool fadeOut = true);

// Kills every tween whose target is this component; returns how many.
int Kill(const Object& target, bool complete = false);
// Kills every tween of the object itself or of any of its components.
int KillAll(const GameObject& object, bool complete = false);

// The punch offset at normalised time t (0..1) of a punch of 1, exposed for tests: 0 at both ends.
float PunchCurve(float t, float duration, int vibrato, float elasticity);

}  // namespace Tweens
}  // namespace engine
