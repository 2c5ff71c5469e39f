#pragma once
// The scene's physics: one Bullet world stepped once per fixed step, after the components'
// FixedUpdate. A step syncs bodies whose Transform was moved by code, runs the wheels, steps
// Bullet, writes the bodies' poses back to their Transforms, and then raises the trigger and
// collision callbacks of that step in one pass (never from inside Bullet).
// It also holds the scene's layer collision matrix.
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class GameObject;
class Scene;
class Rigidbody;
class Collider;
class WheelCollider;
struct PhysicsWorldImpl;

class PhysicsWorld : public SceneSystem {
public:
    // Watches what the game asks of Bullet, for a benchmark that replays it on a bare Bullet
    // world: every query at its public entry point with what it found (null: nothing), and each
    // Bullet step (just before it the step's forces are gathered and the wheels have pushed).
    // While none is set, each entry point pays one pointer test.
    class Recorder {
    public:
        virtual ~Recorder() = default;
        virtual void BeginQuery() {}
        virtual void Ray(const Vector3& from, const Vector3& to, int layerMask, bool triggers, const Rigidbody* skip,
                         float lighterThan, const RaycastHit* hit) = 0;
        virtual void Sweep(const Vector3& from, const Vector3& to, float radius, int layerMask, bool triggers,
                           const RaycastHit* hit) = 0;
        virtual void BeforeBulletStep(PhysicsWorld& world, float dt) = 0;
        virtual void AfterBulletStep(PhysicsWorld& world) = 0;
    };
    void SetRecorder(Recorder* recorder) { recorder_ = recorder; }

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    int Order() const override { return -100; }
    void FixedStep() override;
    void OnSceneUnload() override;

    // One step of `dt` seconds (the fixed step calls it with fixedDeltaTime).
    void Step(float dt);

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);

    // Collision matrix: colliders on these two layers pass through each other (and raise nothing).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers) const;
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance,
                    int layerMask, QueryTriggerInteraction triggers) const;

    // The moving bodies in the world now (active ones only), in the order they joined it.
    const std::vector<Rigidbody*>& Bodies() const;

    // --- engine side, for the physics components ---
    PhysicsWorldImpl& impl() { return *impl_; }
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void AddWheel(WheelCollider* wheel);
    void RemoveWheel(WheelCollider* wheel);
    // A body's set of colliders changed: its shape is rebuilt before the next step.
    void MarkBodyDirty(Rigidbody* body);
    // Nearest non-trigger hit along a wheel's suspension, ignoring the wheel's own body and moving
    // bodies lighter than a twentieth of it (cones, shed parts), which the hull meets instead.
    bool WheelRay(const Vector3& origin, const Vector3& direction, float length, const Rigidbody* own,
                  RaycastHit& hit) const;
    // Applies pending rebuilds now (queries do it themselves; tests may call it).
    void Flush();

    // The ignore matrix's rows (bit j of row i: layers i and j pass through).
    const unsigned int* ignoreMatrix() const;

private:
    void DispatchContacts();
    void MarkCollidersBelow(const GameObject& object);
    bool RecordedRaycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) const;
    bool RecordedSphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                            float maxDistance, int layerMask, QueryTriggerInteraction triggers) const;
    bool RecordedWheelRay(const Vector3& origin, const Vector3& direction, float length, const Rigidbody* own,
                          RaycastHit& hit) const;
    std::unique_ptr<PhysicsWorldImpl> impl_;
    mutable Recorder* recorder_ = nullptr;  // cleared while a recorded query runs the plain one
};

}  // namespace engine
