#pragma once
// Engine-internal: where a ray from..to enters a box, by slabs. Bullet's convex cast loses
// centimetres against large boxes such as the ground, and the wheels stand on these hits.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

class RayBox {
public:
    // False when the ray misses, starts inside (as a convex cast would not report it either) or
    // ends short of the box; else the entry as a fraction of from..to and the face's normal.
    static bool Enter(const btTransform& pose, const btVector3& halfExtents, const btVector3& fromWorld,
                      const btVector3& toWorld, btScalar& fraction, btVector3& normalWorld) {
        const btTransform toLocal = pose.inverse();
        const btVector3 from = toLocal * fromWorld;
        const btVector3 d = toLocal * toWorld - from;
        const btVector3& h = halfExtents;
        // The ray enters the box at the latest of its entries into the three slabs.
        btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
        int axis = -1;
        btScalar side = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(d[i]) < btScalar(1e-12)) {
                if (from[i] < -h[i] || from[i] > h[i]) return false;
                continue;
            }
            btScalar t0 = (-h[i] - from[i]) / d[i], t1 = (h[i] - from[i]) / d[i];
            btScalar s = -1;  // entering through the face on the negative side
            if (t0 > t1) {
                std::swap(t0, t1);
                s = 1;
            }
            if (t0 > enter) {
                enter = t0;
                axis = i;
                side = s;
            }
            leave = std::min(leave, t1);
        }
        if (axis < 0 || enter > leave || enter < 0 || enter > 1) return false;
        btVector3 normal(0, 0, 0);
        normal[axis] = side;
        fraction = enter;
        normalWorld = pose.getBasis() * normal;
        return true;
    }

    // Whether the segment from..to comes into the box at all (starting inside counts).
    static bool Touches(const btTransform& pose, const btVector3& halfExtents, const btVector3& fromWorld,
                        const btVector3& toWorld) {
        const btTransform toLocal = pose.inverse();
        const btVector3 from = toLocal * fromWorld;
        const btVector3 d = toLocal * toWorld - from;
        btScalar enter = 0, leave = 1;
        for (int i = 0; i < 3; ++i) {
            const btScalar h = halfExtents[i];
            if (std::fabs(d[i]) < btScalar(1e-12)) {
                if (from[i] < -h || from[i] > h) return false;
                continue;
            }
            btScalar t0 = (-h - from[i]) / d[i], t1 = (h - from[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) return false;
        }
        return true;
    }
};

}  // namespace engine
