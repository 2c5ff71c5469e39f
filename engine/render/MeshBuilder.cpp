/*
 * Turns simple solids into a growing list of loose triangles, three vertices each, which Build
 * copies into a Mesh. The closed shapes go through Quad and Triangle down to TriangleFacing, which
 * fixes the winding, so a shape may list its corners in either direction as long as it supplies a
 * point inside itself. Disc and Ring push vertices directly because their colours vary within a
 * triangle, and so settle their own winding. Append merges another builder's triangles through a
 * matrix.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

namespace engine {

namespace {
constexpr float kTau = 6.28318530718f;
// Scrambles n into a repeatable value from 0 to 1, both ends included, so the same seed gives the
// same shape on every run. The arithmetic is unsigned because it relies on wrapping.
float Hash(int n) {
    unsigned x = unsigned(n) * 2654435761u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return float(x & 0xffffu) / 65535.0f;
}
}  // namespace

// `normal` only chooses the side; the stored normal is the triangle's own. For a (0,0,0), b
// (1,0,0), c (0,0,1) the cross product points down, so asking for up negates it and stores a, c,
// b. Both changes go together: the normal serves lighting, the order serves culling.
void MeshBuilder::TriangleFacing(const Vector3& a, const Vector3& b, const Vector3& c, const Vector4& color,
                                 const Vector3& normal) {
    Vector3 n = Vec3::Normalized(glm::cross(b - a, c - a));
    if (glm::dot(n, normal) < 0.0f) {
        n = -n;
        vertices_.push_back({a, n, color});
        vertices_.push_back({c, n, color});
        vertices_.push_back({b, n, color});
        return;
    }
    vertices_.push_back({a, n, color});
    vertices_.push_back({b, n, color});
    vertices_.push_back({c, n, color});
}

// The direction from `inside` to the triangle's centroid stands for outwards. This holds for
// convex solids with any interior point, which needn't be the exact centre.
void MeshBuilder::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector4& color,
                           const Vector3& inside) {
    TriangleFacing(a, b, c, color, (a + b + c) / 3.0f - inside);
}

// The corners must follow the outline, as the split runs along a to c; crossed corners would
// overlap. Each half is oriented on its own, and four corners out of plane give two different
// normals.
void MeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector4& color,
                       const Vector3& inside) {
    Triangle(a, b, c, color, inside);
    Triangle(a, c, d, color, inside);
}

// The corners may come in either order, since both halves are turned to face up.
void MeshBuilder::GroundRect(float x0, float z0, float x1, float z1, float y, const Vector4& color) {
    Vector3 a(x0, y, z0), b(x1, y, z0), c(x1, y, z1), d(x0, y, z1);
    TriangleFacing(a, b, c, color, Vec3::up);
    TriangleFacing(a, c, d, color, Vec3::up);
}

void MeshBuilder::Box(const Vector3& center, const Vector3& size, const Vector4& color) {
    Box(center, size, color, color);
}

void MeshBuilder::Box(const Vector3& c, const Vector3& size, const Vector4& sides, const Vector4& top) {
    Vector3 h = size * 0.5f;
    Vector3 p[8];
    // The bits of i pick the signs: bit 0 is x, bit 1 is y, bit 2 is z. So p[5] (binary 101) is
    // +x, -y, +z, and the faces below take their corners from this numbering.
    for (int i = 0; i < 8; ++i) p[i] = c + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    Quad(p[0], p[1], p[5], p[4], sides, c);  // bottom
    Quad(p[2], p[3], p[7], p[6], top, c);    // top
    Quad(p[0], p[2], p[6], p[4], sides, c);  // -x
    Quad(p[1], p[3], p[7], p[5], sides, c);  // +x
    Quad(p[0], p[1], p[3], p[2], sides, c);  // -z
    Quad(p[4], p[5], p[7], p[6], sides, c);  // +z
}

// The box is made around the origin first, so that the rotation turns it about its own centre; the
// matrix then moves it into place.
void MeshBuilder::BoxYaw(const Vector3& center, const Vector3& size, float yawDegrees, const Vector4& color) {
    MeshBuilder box;
    box.Box(Vector3(0.0f), size, color);
    Matrix4 m = glm::translate(Matrix4(1.0f), center) * glm::mat4_cast(Quat::Euler(0, yawDegrees, 0));
    Append(box, m);
}

void MeshBuilder::Tapered(const Vector3& b, float bx, float bz, float tx, float tz, float height, float shiftZ,
                          const Vector4& color) {
    Vector3 lo[4] = {b + Vector3(-bx / 2, 0, -bz / 2), b + Vector3(bx / 2, 0, -bz / 2), b + Vector3(bx / 2, 0, bz / 2),
                     b + Vector3(-bx / 2, 0, bz / 2)};
    Vector3 t = b + Vector3(0, height, shiftZ);
    Vector3 hi[4] = {t + Vector3(-tx / 2, 0, -tz / 2), t + Vector3(tx / 2, 0, -tz / 2), t + Vector3(tx / 2, 0, tz / 2),
                     t + Vector3(-tx / 2, 0, tz / 2)};
    // Halfway up and halfway along the shift, so the point stays between the two rectangles when
    // the top is pushed sideways.
    Vector3 inside = b + Vector3(0, height * 0.5f, shiftZ * 0.5f);
    Quad(lo[0], lo[1], lo[2], lo[3], color, inside);
    Quad(hi[0], hi[1], hi[2], hi[3], color, inside);
    // Both rectangles list their corners in the same order, so side i joins matching edges; the
    // modulo closes the loop, with i = 3 joining corner 3 to corner 0.
    for (int i = 0; i < 4; ++i) Quad(lo[i], lo[(i + 1) % 4], hi[(i + 1) % 4], hi[i], color, inside);
}

// Makes two slopes meeting at the ridge and two triangular ends. No face is made for the base, so
// the shape is open underneath.
void MeshBuilder::Gable(const Vector3& b, float sx, float sz, float height, const Vector4& color) {
    Vector3 a0 = b + Vector3(-sx / 2, 0, -sz / 2), a1 = b + Vector3(sx / 2, 0, -sz / 2);
    Vector3 a2 = b + Vector3(sx / 2, 0, sz / 2), a3 = b + Vector3(-sx / 2, 0, sz / 2);
    Vector3 r0 = b + Vector3(-sx / 2, height, 0), r1 = b + Vector3(sx / 2, height, 0);
    Vector3 inside = b + Vector3(0, height * 0.3f, 0);
    Quad(a0, a1, r1, r0, color, inside);
    Quad(a3, a2, r1, r0, color, inside);
    Triangle(a0, a3, r0, color, inside);
    Triangle(a1, a2, r1, color, inside);
}

// Each segment adds a side quad and one triangle per cap, 12 vertices in all: 10 segments make
// 120. A count of zero or less adds nothing.
void MeshBuilder::CylinderX(const Vector3& c, float radius, float length, int segments, const Vector4& color,
                            const Vector4& capColor) {
    float hx = length * 0.5f;
    for (int i = 0; i < segments; ++i) {
        float a0 = kTau * float(i) / float(segments), a1 = kTau * float(i + 1) / float(segments);
        Vector3 p0(0, std::cos(a0) * radius, std::sin(a0) * radius),
            p1(0, std::cos(a1) * radius, std::sin(a1) * radius);
        Vector3 l0 = c + p0 + Vector3(-hx, 0, 0), l1 = c + p1 + Vector3(-hx, 0, 0);
        Vector3 r0 = c + p0 + Vector3(hx, 0, 0), r1 = c + p1 + Vector3(hx, 0, 0);
        Quad(l0, l1, r1, r0, color, c);
        Triangle(c + Vector3(-hx, 0, 0), l0, l1, capColor, c);
        Triangle(c + Vector3(hx, 0, 0), r0, r1, capColor, c);
    }
}

// The base sits at b and the cylinder grows upwards, unlike CylinderX, which is centred on its
// point. The reference point is therefore raised by half the height.
void MeshBuilder::CylinderY(const Vector3& b, float radius, float height, int segments, const Vector4& color) {
    Vector3 inside = b + Vector3(0, height * 0.5f, 0);
    for (int i = 0; i < segments; ++i) {
        float a0 = kTau * float(i) / float(segments), a1 = kTau * float(i + 1) / float(segments);
        Vector3 p0(std::cos(a0) * radius, 0, std::sin(a0) * radius),
            p1(std::cos(a1) * radius, 0, std::sin(a1) * radius);
        Vector3 up(0, height, 0);
        Quad(b + p0, b + p1, b + p1 + up, b + p0 + up, color, inside);
        Triangle(b + up, b + p0 + up, b + p1 + up, color, inside);
        Triangle(b, b + p0, b + p1, color, inside);
    }
}

void MeshBuilder::Cone(const Vector3& b, float radius, float height, int segments, const Vector4& color) {
    Vector3 tip = b + Vector3(0, height, 0);
    // On the axis and above the base, so both the slanted faces and the base see it as inside.
    Vector3 inside = b + Vector3(0, height * 0.25f, 0);
    for (int i = 0; i < segments; ++i) {
        float a0 = kTau * float(i) / float(segments), a1 = kTau * float(i + 1) / float(segments);
        Vector3 p0 = b + Vector3(std::cos(a0) * radius, 0, std::sin(a0) * radius);
        Vector3 p1 = b + Vector3(std::cos(a1) * radius, 0, std::sin(a1) * radius);
        Triangle(p0, p1, tip, color, inside);
        Triangle(b, p0, p1, color, inside);
    }
}

// Builds 14 points, a top, two rings of six and a bottom, joined by 6 + 12 + 6 = 24 triangles.
void MeshBuilder::Lump(const Vector3& c, const Vector3& radii, int seed, const Vector4& color) {
    // A jittered octahedron subdivided once: a dozen faces, enough for a low-poly rock or bush.
    const int rings = 3, sectors = 6;
    std::vector<Vector3> pts;
    pts.push_back(c + Vector3(0, radii.y, 0));
    for (int r = 1; r < rings; ++r) {
        float phi = 3.14159265f * float(r) / float(rings);
        for (int s = 0; s < sectors; ++s) {
            // The first ring is turned by half a sector, 30 degrees, against the second, so the
            // band between them is made of staggered triangles.
            float th = kTau * (float(s) + 0.5f * float(r % 2)) / float(sectors);
            // Scales the point by 0.8 to 1.2. The ring and sector terms stay below 97, so
            // neighbouring seeds share no hash inputs.
            float j = 0.8f + 0.4f * Hash(seed * 97 + r * 13 + s);
            pts.push_back(c + Vector3(std::sin(phi) * std::cos(th) * radii.x * j, std::cos(phi) * radii.y * j,
                                      std::sin(phi) * std::sin(th) * radii.z * j));
        }
    }
    // The underside is flattened to 0.6 of the radius; the lower ring reaches at most 0.5 * 1.2 =
    // 0.6 down, so it never dips below this point.
    pts.push_back(c + Vector3(0, -radii.y * 0.6f, 0));
    // Skips the top point and wraps the sector, so ring(1, 6) is ring(1, 0), which is pts[1].
    auto ring = [&](int r, int s) { return pts[size_t(1 + (r - 1) * sectors + ((s % sectors) + sectors) % sectors)]; };
    for (int s = 0; s < sectors; ++s) Triangle(pts[0], ring(1, s), ring(1, s + 1), color, c);
    for (int s = 0; s < sectors; ++s) {
        Triangle(ring(1, s), ring(1, s + 1), ring(2, s), color, c);
        Triangle(ring(1, s + 1), ring(2, s + 1), ring(2, s), color, c);
    }
    for (int s = 0; s < sectors; ++s) Triangle(pts.back(), ring(2, s), ring(2, s + 1), color, c);
}

void MeshBuilder::Disc(const Vector3& c, float rx, float rz, int segments, const Vector4& centerColor,
                       const Vector4& rimColor) {
    for (int i = 0; i < segments; ++i) {
        float a0 = kTau * float(i) / float(segments), a1 = kTau * float(i + 1) / float(segments);
        Vector3 p0 = c + Vector3(std::cos(a0) * rx, 0, std::sin(a0) * rz);
        Vector3 p1 = c + Vector3(std::cos(a1) * rx, 0, std::sin(a1) * rz);
        Vector3 n = Vec3::up;
        // Growing angles run clockwise seen from above when the radii are positive, so the rim
        // points are swapped to face up.
        if (glm::dot(glm::cross(p0 - c, p1 - c), n) < 0) std::swap(p0, p1);
        vertices_.push_back({c, n, centerColor});
        vertices_.push_back({p0, n, rimColor});
        vertices_.push_back({p1, n, rimColor});
    }
}

void MeshBuilder::Ring(const Vector3& c, float ix, float iz, float ox, float oz, int segments, const Vector4& inner,
                       const Vector4& outer) {
    Vector3 n = Vec3::up;
    for (int i = 0; i < segments; ++i) {
        float a0 = kTau * float(i) / float(segments), a1 = kTau * float(i + 1) / float(segments);
        Vector3 i0 = c + Vector3(std::cos(a0) * ix, 0, std::sin(a0) * iz),
                i1 = c + Vector3(std::cos(a1) * ix, 0, std::sin(a1) * iz);
        Vector3 o0 = c + Vector3(std::cos(a0) * ox, 0, std::sin(a0) * oz),
                o1 = c + Vector3(std::cos(a1) * ox, 0, std::sin(a1) * oz);
        // Both triangles of a segment turn the same way, so one test serves for the two.
        bool flip = glm::dot(glm::cross(o0 - i0, i1 - i0), n) < 0;
        // The points are taken by value, so the swaps leave the caller's corners alone; each
        // colour moves with its point.
        auto tri = [&](Vector3 a, Vector4 ca, Vector3 b, Vector4 cb, Vector3 d, Vector4 cd) {
            if (flip) {
                std::swap(b, d);
                std::swap(cb, cd);
            }
            vertices_.push_back({a, n, ca});
            vertices_.push_back({b, n, cb});
            vertices_.push_back({d, n, cd});
        };
        tri(i0, inner, o0, outer, i1, inner);
        tri(i1, inner, o0, outer, o1, outer);
    }
}

// `other` must be a different builder, because the loop reads its vertices while this list grows,
// and the matrix must be invertible.
void MeshBuilder::Append(const MeshBuilder& other, const Matrix4& m) {
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling, where
    // the plain matrix would tilt them.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    const size_t first = vertices_.size();
    for (const Vertex& v : other.vertices_)
        vertices_.push_back({Vector3(m * Vector4(v.position, 1.0f)), Vec3::Normalized(nm * v.normal), v.color});
    // A mirroring transform turns the winding round: put it back, so faces still wind outwards.
    if (glm::determinant(glm::mat3(m)) < 0.0f)
        for (size_t i = first; i + 2 < vertices_.size(); i += 3) std::swap(vertices_[i + 1], vertices_[i + 2]);
}

// Copies the vertices, so the builder can go on growing without touching the mesh. Culling is
// switched on because the shapes above wind outwards; edits made through vertices() must keep that
// winding.
MeshPtr MeshBuilder::Build(const std::string& name) const {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->vertices = vertices_;
    mesh->backFaceCulling = true;
    mesh->MarkChanged();
    return mesh;
}

}  // namespace engine
