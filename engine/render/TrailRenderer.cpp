/*
 * Records where the object has been and turns the points into a flat, fading ribbon. LateUpdate
 * drops expired points and adds new ones; Submit rebuilds the whole mesh from what is left and
 * draws it if it is in view. Points stay in order of birth, which both the expiry and the joining
 * of neighbours rely on.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/render/ScreenWork.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

TrailRenderer::TrailRenderer() : mesh_(std::make_shared<Mesh>("Trail")) {
    material = Material::Transparent();
    color = Vector4(0.08f, 0.08f, 0.08f, 0.75f);
}

void TrailRenderer::Clear() {
    points_.clear();
    dirty_ = true;
}

void TrailRenderer::AddPosition(const Vector3& position) {
    points_.push_back({position, Time::time()});
    dirty_ = true;
}

void TrailRenderer::LateUpdate() {
    if (!ScreenWork::done()) return;  // a trail is only seen: no picture, no points
    float now = Time::time();
    // The oldest points are in front, so counting stops at the first one still alive.
    size_t drop = 0;
    while (drop < points_.size() && now - points_[drop].born > time) ++drop;
    if (drop > 0) {
        points_.erase(points_.begin(), points_.begin() + long(drop));
        dirty_ = true;
    }
    if (emitting) {
        Vector3 p = transform().position();
        if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance) {
            points_.push_back({p, now});
            dirty_ = true;
        }
    }
}

void TrailRenderer::Rebuild() {
    mesh_->vertices.clear();
    float now = Time::time();
    for (size_t i = 1; i < points_.size(); ++i) {
        Vector3 a = points_[i - 1].position, b = points_[i].position;
        Vector3 dir = b - a;
        // Flattened so that the ribbon's sides spread level even on a slope.
        dir.y = 0;
        Vector3 side = Vec3::Normalized(glm::cross(Vec3::up, dir)) * (width * 0.5f);
        Vector3 lift(0, groundLift, 0);
        float fa = 1.0f - (now - points_[i - 1].born) / time, fb = 1.0f - (now - points_[i].born) / time;
        // Opacity holds for the first two thirds of a point's life and falls over the last: with
        // time = 10, age 5 gives 1.5, clamped to 1, and age 8 gives 0.2 * 3 = 0.6.
        Vector4 ca(1, 1, 1, glm::clamp(fa * 3.0f, 0.0f, 1.0f)), cb(1, 1, 1, glm::clamp(fb * 3.0f, 0.0f, 1.0f));
        Vector3 a0 = a - side + lift, a1 = a + side + lift, b0 = b - side + lift, b1 = b + side + lift;
        Vector3 n = Vec3::up;
        // Both triangles must wind to face up, like their normal. Heading along +z, side points to
        // +x and this cross product points down, so the last two corners are swapped.
        bool flip = glm::dot(glm::cross(a1 - a0, b1 - a0), n) < 0;
        auto tri = [&](Vector3 p, Vector4 cp, Vector3 q, Vector4 cq, Vector3 r, Vector4 cr) {
            if (flip) {
                std::swap(q, r);
                std::swap(cq, cr);
            }
            mesh_->vertices.push_back({p, n, cp});
            mesh_->vertices.push_back({q, n, cq});
            mesh_->vertices.push_back({r, n, cr});
        };
        tri(a0, ca, a1, ca, b1, cb);
        tri(a0, ca, b1, cb, b0, cb);
    }
    mesh_->MarkChanged();
    dirty_ = false;
}

void TrailRenderer::Submit(RenderCollector& out) {
    if (points_.size() < 2) return;
    // The ribbon fades as its points age, so its colours change every frame.
    Rebuild();
    if (!out.Visible(mesh_->bounds())) return;
    // The vertices are already built from the recorded positions, so the matrix is the identity.
    out.Add(mesh_, material, Matrix4(1.0f), color);
}

}  // namespace engine
