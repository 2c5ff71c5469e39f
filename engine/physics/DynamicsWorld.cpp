#include "engine/physics/DynamicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

namespace {

// The broadphase's own queue operations (btDbvtBroadphase keeps them file-local).
void ListAppend(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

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

void DynamicsWorld::updateAabbs() {
    auto* broadphase = static_cast<btDbvtBroadphase*>(getBroadphase());
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (IsScenery(*object)) {
            // Handing the broadphase the box it holds would only move the proxy to the newest
            // update queue, where nothing ever looks at scenery: leave the queues without it.
            auto* proxy = static_cast<btDbvtProxy*>(object->getBroadphaseHandle());
            if (!proxy || proxy->stage >= btDbvtBroadphase::STAGECOUNT) {
                if (proxy) broadphase->setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, m_dispatcher1);
                continue;
            }
            const size_t id = size_t(proxy->m_uniqueId);
            if (id >= parked_.size()) parked_.resize(id + 1024, 0);
            if (!parked_[id]) {
                ListRemove(proxy, broadphase->m_stageRoots[proxy->stage]);
                parked_[id] = 1;
            }
            continue;
        }
        if (m_forceUpdateAllAabbs || object->isActive()) updateSingleAabb(object);
    }
}

void DynamicsWorld::Unpark(btCollisionObject* object) {
    auto* proxy = static_cast<btDbvtProxy*>(object->getBroadphaseHandle());
    if (!proxy) return;
    const size_t id = size_t(proxy->m_uniqueId);
    if (id >= parked_.size() || !parked_[id]) return;
    parked_[id] = 0;
    ListAppend(proxy, static_cast<btDbvtBroadphase*>(getBroadphase())->m_stageRoots[proxy->stage]);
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

void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    Unpark(object);
    Changed(*object);
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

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
