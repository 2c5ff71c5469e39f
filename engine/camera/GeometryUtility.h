#pragma once
// Frustum planes of a camera and the plane-box test used for visibility checks.
#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"

namespace engine {

class Camera;

class GeometryUtility {
public:
    // The six planes of the camera's view in the order left, right, bottom, top, near, far,
    // each facing into the view.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4& worldToProjection);
    // True when the box is inside or crosses every plane (it may be visible).
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

}  // namespace engine
