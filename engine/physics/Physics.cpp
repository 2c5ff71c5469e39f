/*
 * Forwards static queries and settings to the physics world of the active scene. The world is
 * looked up on each call, so gravity and ignored layer pairs set here apply to the scene active at
 * that moment, and a later scene's world does not receive them from here. The trigger setting is
 * passed on as given, UseGlobal included.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
PhysicsWorld& World() {
    return SceneManager::Active().System<PhysicsWorld>();
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The world's query needs somewhere to write its result; this overload drops it and keeps only
    // the yes or no.
    RaycastHit hit;
    return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return World().SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

Vector3 Physics::gravity() {
    return World().gravity();
}
void Physics::SetGravity(const Vector3& g) {
    World().SetGravity(g);
}
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    World().IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return World().GetIgnoreLayerCollision(a, b);
}

}  // namespace engine
