/*
 * Keeps static scenery out of Bullet's per-step box updates by unlinking its proxies from the
 * broadphase's stage queues. Joining or leaving the world bumps objectsChanged_, which makes the
 * next updateAabbs relist the moving objects and park the scenery. Box updates and removals call
 * Unpark first, because Bullet unlinks a proxy from its queue and needs it to be there. Scenery
 * put back this way waits in repark_ for the next updateAabbs.
 */
#include "engine/physics/DynamicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine {

namespace {

// The broadphase's own queue operations (btDbvtBroadphase keeps them file-local).
void ListAppend(btDbvtProxy* item, btDbvtProxy*& list) {
    // The new item becomes the head; links[0] is the previous item and links[1] the next.
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

// An item with no previous link is taken for the head, so this must run only on an item that is in
// `list`. The item's own links stay stale until ListAppend resets them.
void ListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0])
        item->links[0]->links[1] = item->links[1];
    else
        list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

}  // namespace

DynamicsWorld::~DynamicsWorld() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) Unpark(m_collisionObjects[i]);
}

void DynamicsWorld::ReserveRoom(int objects) {
    const auto n = size_t(objects);
    moving_.reserve(n);
    repark_.reserve(n);
    parking_.reserve(n);
    if (parked_.size() < n) parked_.resize(n, 0);
    // The island list is sized to the objects at every step; sizing it down keeps its room.
    btUnionFind& islands = getSimulationIslandManager()->getUnionFind();
    const int had = islands.getNumElements();
    islands.allocate(objects);
    islands.allocate(had);
}

void DynamicsWorld::updateAabbs() {
    // listed_ starts at a value the counter does not have, so the first call always builds the
    // list. repark_ is emptied before the loop because Park may add to it.
    if (objectsChanged_ != listed_) {
        listed_ = objectsChanged_;
        moving_.clear();
        repark_.clear();
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            // Sorted only when the set of objects changes: an object made static or kinematic
            // while in the world stays where it was until then.
            if (IsScenery(*object))
                Park(object);
            else
                moving_.push_back(object);
        }
    } else if (!repark_.empty()) {
        // Park may push to repark_, so the loop runs over a swapped-out list; what it adds waits
        // for the next call.
        parking_.swap(repark_);
        for (btCollisionObject* object : parking_) Park(object);
        parking_.clear();
    }
    // Scenery is not in moving_, so even m_forceUpdateAllAabbs does not reach it; whoever moves it
    // must call updateSingleAabb.
    for (btCollisionObject* object : moving_)
        if (m_forceUpdateAllAabbs || object->isActive()) updateSingleAabb(object);
}

void DynamicsWorld::Park(btCollisionObject* object) {
    // Handing the broadphase the box it holds would only move the proxy to the newest update
    // queue, where nothing ever looks at scenery: leave the queues without it.
    auto* broadphase = static_cast<btDbvtBroadphase*>(getBroadphase());
    auto* proxy = static_cast<btDbvtProxy*>(object->getBroadphaseHandle());
    if (!proxy) return;
    if (proxy->stage >= btDbvtBroadphase::STAGECOUNT) {
        // In the fixed set: back to the moving set as before, and parked at the next step.
        broadphase->setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, m_dispatcher1);
        repark_.push_back(object);
        return;
    }
    const size_t id = size_t(proxy->m_uniqueId);
    // Grows with slack: id 2000 in a table of 1500 makes it 3025 long.
    if (id >= parked_.size()) parked_.resize(id + 1024, 0);
    // The flag makes sure a proxy is unlinked only once.
    if (!parked_[id]) {
        ListRemove(proxy, broadphase->m_stageRoots[proxy->stage]);
        parked_[id] = 1;
    }
}

void DynamicsWorld::Unpark(btCollisionObject* object) {
    auto* proxy = static_cast<btDbvtProxy*>(object->getBroadphaseHandle());
    if (!proxy) return;
    const size_t id = size_t(proxy->m_uniqueId);
    if (id >= parked_.size() || !parked_[id]) return;
    parked_[id] = 0;
    // The stage is unchanged since parking, so the proxy returns to the queue where Bullet will
    // look for it.
    ListAppend(proxy, static_cast<btDbvtBroadphase*>(getBroadphase())->m_stageRoots[proxy->stage]);
    if (IsScenery(*object)) repark_.push_back(object);
}

void DynamicsWorld::internalSingleStepSimulation(btScalar timeStep) {
    btDiscreteDynamicsWorld::internalSingleStepSimulation(timeStep);
    ++boxesChanged_;
}

void DynamicsWorld::Changed(const btCollisionObject& object) {
    ++objectsChanged_;
    ++boxesChanged_;
    if (IsScenery(object)) ++sceneryChanged_;
}

// Bullet's version is not virtual, so a call through a base class pointer would skip Unpark and
// the counters.
void DynamicsWorld::updateSingleAabb(btCollisionObject* object) {
    Unpark(object);
    btDiscreteDynamicsWorld::updateSingleAabb(object);
    ++boxesChanged_;
    if (IsScenery(*object)) ++sceneryChanged_;
}

void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    Changed(*object);
}

// Unpark may list the object in repark_, and moving_ may hold it too. Changed makes the next
// updateAabbs rebuild both lists before it follows their pointers.
void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    Unpark(object);
    Changed(*object);
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

// Bullet's addRigidBody may itself go through addCollisionObject and count the body twice;
// updateAabbs only asks whether the count differs.
void DynamicsWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    Changed(*body);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    Changed(*body);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    Unpark(body);
    Changed(*body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

}  // namespace engine
