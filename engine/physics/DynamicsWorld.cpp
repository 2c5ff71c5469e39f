#include "engine/physics/DynamicsWorld.h"

namespace engine {

void DynamicsWorld::updateAabbs() {
    btBroadphaseInterface* broadphase = getBroadphase();
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (object->isStaticObject() && !object->isKinematicObject() &&
            object->getInternalType() == btCollisionObject::CO_COLLISION_OBJECT) {
            btBroadphaseProxy* proxy = object->getBroadphaseHandle();
            broadphase->setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, m_dispatcher1);
            continue;
        }
        if (m_forceUpdateAllAabbs || object->isActive()) updateSingleAabb(object);
    }
}

}  // namespace engine
