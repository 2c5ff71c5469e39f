/*
 * Reads the frustum planes out of a combined world-to-clip matrix and tests boxes against them.
 * Since the matrix takes world points, the planes are in world space and the boxes must be too.
 * The planes are plain values, so they have to be computed again once the camera moves or its lens
 * changes.
 */
#include "engine/camera/GeometryUtility.h"

#include "engine/camera/Camera.h"

namespace engine {

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4& m) {
    // Rows of the matrix: a clip-space coordinate c satisfies -w <= c <= w inside the view.
    auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // The bound -w <= x becomes r3 + r0 >= 0, the left plane, and x <= w becomes r3 - r0 >= 0, the
    // right one.
    const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) {
        Vector3 n(raw[i]);
        float len = glm::length(n);
        // Dividing normal and offset by the same length leaves the plane in place and makes its
        // distances world units.
        planes[size_t(i)].normal = n / len;
        planes[size_t(i)].distance = raw[i].w / len;
    }
    return planes;
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    for (const Plane& p : planes) {
        // The box corner furthest along the plane's normal.
        Vector3 corner = bounds.center + Vector3(p.normal.x >= 0 ? bounds.extents.x : -bounds.extents.x,
                                                 p.normal.y >= 0 ? bounds.extents.y : -bounds.extents.y,
                                                 p.normal.z >= 0 ? bounds.extents.z : -bounds.extents.z);
        // If even this corner is behind one plane, the whole box is. A large box outside near a
        // frustum edge can still pass.
        if (p.GetDistanceToPoint(corner) < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
