#pragma once
// Engine-internal: Bullet's dynamics world without the per-step bounding-box computation of
// static scenery. Bullet recomputes the box of every active object each step, and static
// objects stay active (putting them to sleep changes which pairs Bullet tests, and so the
// driving). A city has hundreds of them whose boxes never change unless code moves one, and
// then the physics world updates that box itself. Each step still hands the broadphase the box
// it already holds, which keeps scenery in the broadphase's moving set as before: moving it to
// the fixed set would change the order Bullet meets contact pairs in, and so the driving.
#include <btBulletDynamicsCommon.h>

namespace engine {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
};

}  // namespace engine
