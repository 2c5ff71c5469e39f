#pragma once
// Engine-internal: the Bullet side of the scene's bodies and colliders. Builds (and rebuilds,
// when a collider or body changed) each collider's shape, each static or trigger collider's
// object and each body's compound; before a step hands Bullet the poses code gave Transforms,
// after it writes the bodies' poses back to their Transforms.
namespace engine {

struct PhysicsWorldImpl;
class PhysicsWorld;

class BodyBuilder {
public:
    // Rebuilds whatever is marked dirty.
    static void Build(PhysicsWorldImpl& world, const PhysicsWorld* owner);
    static void SyncToBullet(PhysicsWorldImpl& world);
    static void WriteBack(PhysicsWorldImpl& world);
};

}  // namespace engine
