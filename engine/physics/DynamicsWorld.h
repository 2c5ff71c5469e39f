#pragma once
// Engine-internal: Bullet's dynamics world without the per-step bounding-box work of static
// scenery. Bullet recomputes the box of every active object each step, and static objects stay
// active (putting them to sleep changes which pairs Bullet tests, and so the driving). A city has
// hundreds of them whose boxes never change unless code moves one, and then the physics world
// updates that box itself.
// Bullet's broadphase moves a proxy that has not been updated for a few steps from its moving
// set to its fixed set, and that move would change the order Bullet meets contact pairs in, and
// so the driving. So scenery stays in the moving set as before, but instead of being handed its
// unchanged box every step (which only re-queued it), its proxy is taken out of the broadphase's
// update queues ("parked") and put back just before Bullet touches it again.
// The world also counts changes to its set of objects and to the scenery, for the query grid.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // Puts parked proxies back first: Bullet frees the objects still in the world itself.
    ~DynamicsWorld() override;
    void updateAabbs() override;
    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    // Bullet's own, after putting a parked proxy back; counts a change when scenery moved.
    void updateSingleAabb(btCollisionObject* object);

    // Room for `objects` collision objects in the world's own lists and Bullet's island list, so
    // that a step with more objects than ever before grows neither.
    void ReserveRoom(int objects);

    // Static scenery: a static collision object (not a kinematic one, not a body).
    static bool IsScenery(const btCollisionObject& object) {
        return object.isStaticObject() && !object.isKinematicObject() &&
               object.getInternalType() == btCollisionObject::CO_COLLISION_OBJECT;
    }
    // Bumped whenever an object joins or leaves the world.
    unsigned long objectsChanged() const { return objectsChanged_; }
    // Bumped whenever scenery joins, leaves or moves.
    unsigned long sceneryChanged() const { return sceneryChanged_; }
    // Bumped whenever a box in the broadphase may have changed: after each step and each update.
    unsigned long boxesChanged() const { return boxesChanged_; }

protected:
    void internalSingleStepSimulation(btScalar timeStep) override;

private:
    void Park(btCollisionObject* object);
    void Unpark(btCollisionObject* object);
    void Changed(const btCollisionObject& object);
    std::vector<char> parked_;                 // by broadphase proxy id
    std::vector<btCollisionObject*> moving_;   // the objects that are not scenery, in the world's order
    std::vector<btCollisionObject*> repark_;   // scenery put back in the queues since the last step
    std::vector<btCollisionObject*> parking_;  // (swapped with repark_ while parking)
    unsigned long listed_ = ~0ul;              // objectsChanged_ when moving_ was listed
    unsigned long objectsChanged_ = 0;
    unsigned long sceneryChanged_ = 0;
    unsigned long boxesChanged_ = 0;
};

}  // namespace engine
