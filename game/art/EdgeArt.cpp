/*
 * Builds the low-poly meshes for fences, pillars, border walls, gate bars and the ground beyond
 * them. Helpers in the unnamed namespace only add shapes to a MeshBuilder that the caller passes
 * in; the EdgeArt methods create the builder, choose the look and call Build. Apart from the
 * skirt, each mesh is made on first request and kept in a function-local static, so equal requests
 * return the same mesh. The static maps are used without a lock, so calls must not overlap between
 * threads.
 */
#include "game/art/EdgeArt.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/Palette.h"

namespace game {

using engine::MeshBuilder;
using engine::MeshPtr;
using engine::Vector3;
using engine::Vector4;
using Palette::Rgb;

namespace {

constexpr float kLength = CityFootprint::kCellSize;
constexpr float kThick = CityFootprint::kFenceThickness;

// Town: a broad concrete kerb, a low wall on it and a dark green railing above.
void TownFence(MeshBuilder& b, int variant) {
    const Vector4 kerb = Palette::curb, wall = Rgb(0xa9a59c), rail = Rgb(0x2f4a3c);
    b.Box({0, 0.15f, 0}, {kLength, 0.3f, kThick}, kerb, Rgb(0xc9c4b8));
    b.Box({0, 0.8f, -0.2f}, {kLength, 1.0f, 0.5f}, wall, Rgb(0xbdb8ae));
    // With a 16 m piece the posts stand at x = -6, -2, 2 and 6. The half step of 2 m at each end
    // keeps the 4 m spacing running across the joint with the next piece.
    for (float x = -kLength / 2 + 2.0f; x < kLength / 2; x += 4.0f) b.Box({x, 2.1f, -0.2f}, {0.16f, 1.6f, 0.16f}, rail);
    for (float y : {1.75f, 2.85f}) b.Box({0, y, -0.2f}, {kLength, 0.1f, 0.1f}, rail);
    // Pickets between the posts.
    for (float x = -kLength / 2 + 0.5f; x < kLength / 2; x += 0.5f)
        if (std::fmod(x + kLength / 2, 4.0f) > 0.3f) b.Box({x, 2.3f, -0.2f}, {0.05f, 1.1f, 0.05f}, rail);
    // A lamp every other piece, on the world's side.
    if (variant == 1) {
        // The post starts on the kerb's top at 0.3 and rises 4.2 to meet the arm at 4.5.
        b.CylinderY({0, 0.3f, 0.6f}, 0.09f, 4.2f, 6, Rgb(0x3a3d42));
        b.Box({0, 4.5f, 0.3f}, {0.35f, 0.18f, 0.8f}, Rgb(0x3a3d42));
    }
}

// Suburbs: a thick clipped hedge with rounded shoulders, a white picket board in front.
void SuburbsFence(MeshBuilder& b, int variant) {
    const Vector4 hedge = Rgb(0x3f7f33), top = Rgb(0x4d9440), dark = Rgb(0x356b2b);
    b.Box({0, 1.2f, -0.1f}, {kLength, 2.4f, 1.7f}, hedge, top);
    for (int k = 0; k < 4; ++k) {
        const float x = -kLength / 2 + 2.0f + 4.0f * float(k);
        // The number variant * 17 + k runs 0 to 3 for variant 0 and 17 to 20 for variant 1, so no
        // two lumps of the hedge share one.
        b.Lump({x, 2.45f, -0.1f}, {2.4f, 0.5f, 0.85f}, variant * 17 + k, k % 2 ? top : dark);
    }
    const Vector4 white = Rgb(0xf2f0e8);
    b.Box({0, 0.5f, 0.85f}, {kLength, 0.08f, 0.06f}, white);
    for (float x = -kLength / 2 + 0.4f; x < kLength / 2; x += 0.8f)
        b.Box({x, 0.4f, 0.88f}, {0.12f, 0.8f, 0.05f}, white);
}

// Desert: a ridge of red rocks, its bulk leaning out of the world, with a dune behind it.
void DesertFence(MeshBuilder& b, int variant) {
    const Vector4 rock = Rgb(0xb9714a), rockDark = Rgb(0x9c5b3a), dune = Palette::sandDark;
    b.Tapered({0, 0, -3.0f}, kLength, 6.0f, kLength, 1.5f, 2.2f, -0.8f, dune);
    for (int k = 0; k < 4; ++k) {
        // Variant 0 puts the rocks at x = -6.5, -2.5, 1.5 and 5.5, variant 1 at -5, -1, 3 and 7,
        // so alternating pieces do not repeat the same rhythm.
        const float x = -kLength / 2 + 2.0f + 4.0f * float(k) + (variant ? 1.0f : -0.5f);
        // Heights cycle through 2.0, 2.7 and 3.4, and the variant shifts the start: 2.0, 2.7, 3.4,
        // 2.0 for variant 0 and 2.7, 3.4, 2.0, 2.7 for variant 1.
        const float h = 2.0f + 0.7f * float((k + variant) % 3);
        b.Lump({x, h * 0.5f, -0.6f}, {2.6f, h, 1.5f}, variant * 31 + k, k % 2 ? rock : rockDark);
    }
    b.Lump({variant ? -5.0f : 4.0f, 1.0f, 0.2f}, {1.4f, 1.0f, 0.8f}, variant * 31 + 9, rockDark);
}

// Between districts: a plain concrete wall on a plinth, capped.
void BorderWall(MeshBuilder& b) {
    const Vector4 concrete = Rgb(0xb3aea4), cap = Rgb(0x8e8a82);
    b.Box({0, 0.2f, 0}, {kLength, 0.4f, kThick}, cap);
    // Spans y 0.4 to 3.2: it stands on the plinth, and the cap, which begins at 3.175, overlaps
    // its top slightly so no gap shows.
    b.Box({0, 1.8f, 0}, {kLength, 2.8f, 1.5f}, concrete, cap);
    b.Box({0, 3.3f, 0}, {kLength, 0.25f, 1.8f}, cap);
    for (float x = -kLength / 2 + 4.0f; x < kLength / 2; x += 4.0f)
        for (float z : {-0.77f, 0.77f}) b.Box({x, 1.8f, z}, {0.06f, 2.8f, 0.04f}, cap);  // panel joints
}

// Any area other than Town and Suburbs gets sand. RoadArt.cpp makes the same choice for its tiles,
// so change both together or the skirt will no longer match the ground inside the fences.
Vector4 GroundColor(AreaType a) {
    return a == AreaType::Town ? Palette::sidewalk : a == AreaType::Suburbs ? Palette::grass : Palette::sand;
}

}  // namespace

MeshPtr EdgeArt::FenceMesh(AreaType area, int variant) {
    // The % operator keeps the sign of its left side, so a second round is needed for negatives:
    // -1 gives -1, then 1, then 1. Wrapping before the key is made lets all equivalent variants
    // share one cache entry.
    variant = ((variant % kVariants) + kVariants) % kVariants;
    const std::string key = std::string("Fence ") + AreaName(area) + " " + std::to_string(variant);
    static std::map<std::string, MeshPtr> cache;
    // A new key inserts a null pointer, which is what the test below detects; assigning through
    // the reference fills the cache entry itself.
    MeshPtr& mesh = cache[key];
    if (!mesh) {
        MeshBuilder b;
        if (area == AreaType::Town)
            TownFence(b, variant);
        else if (area == AreaType::Suburbs)
            SuburbsFence(b, variant);
        else
            DesertFence(b, variant);
        mesh = b.Build(key);
    }
    return mesh;
}

MeshPtr EdgeArt::BorderMesh() {
    static MeshPtr mesh = [] {
        MeshBuilder b;
        BorderWall(b);
        return b.Build("District Border");
    }();
    return mesh;
}

MeshPtr EdgeArt::PostMesh(AreaType area, bool border) {
    // A border pillar ignores the area, so its key leaves the area out and every district shares
    // one mesh.
    const std::string key = border ? std::string("Border Post") : std::string("Fence Post ") + AreaName(area);
    static std::map<std::string, MeshPtr> cache;
    MeshPtr& mesh = cache[key];
    if (!mesh) {
        MeshBuilder b;
        if (border) {
            // Reaches 3.8, above the border wall's cap, which ends at 3.425, so wall pieces can
            // end inside the pillar.
            b.Box({0, 1.9f, 0}, {kThick, 3.8f, kThick}, Rgb(0x9d988f), Rgb(0x8e8a82));
            b.Box({0, 3.9f, 0}, {kThick + 0.2f, 0.2f, kThick + 0.2f}, Rgb(0x7f7b74));
        } else if (area == AreaType::Town) {
            b.Box({0, 0.15f, 0}, {kThick, 0.3f, kThick}, Palette::curb);
            b.Box({0, 1.6f, -0.2f}, {0.7f, 3.2f, 0.7f}, Rgb(0xa9a59c), Rgb(0x8e8a82));
        } else if (area == AreaType::Suburbs) {
            b.Box({0, 1.2f, -0.1f}, {kThick, 2.4f, 1.7f}, Rgb(0x3f7f33), Rgb(0x4d9440));
            b.Lump({0, 2.5f, -0.1f}, {1.1f, 0.6f, 0.9f}, 5, Rgb(0x4d9440));
        } else {
            b.Lump({0, 1.4f, -0.4f}, {1.6f, 2.8f, 1.4f}, 77, Rgb(0xa8643f));
        }
        mesh = b.Build(key);
    }
    return mesh;
}

engine::GameObject* EdgeArt::AttachGateBars(engine::Scene& scene, engine::Transform* parent, float width) {
    static std::map<int, MeshPtr> cache;
    // The key counts whole tenths of a metre, cut off rather than rounded: 8.0 and 8.04 both give
    // 80 and share the mesh built for whichever came first. The width must be finite and fit an
    // int after scaling.
    const int key = int(width * 10.0f);
    MeshPtr& mesh = cache[key];
    if (!mesh) {
        MeshBuilder b;
        const Vector4 bar = Rgb(0xd83a2e), white = Rgb(0xf4f4f0), frame = Rgb(0x44474d);
        // Two leaves meeting in the middle, on the barrier's back, with a sign board over them.
        for (float y : {1.3f, 2.9f}) b.Box({0, y, -0.6f}, {width - 0.2f, 0.14f, 0.14f}, frame);
        for (float x = -width / 2 + 0.4f; x < width / 2 - 0.2f; x += 0.6f)
            b.Box({x, 2.05f, -0.6f}, {0.08f, 1.7f, 0.08f}, frame);
        // For a width of 8 the uprights are at -3.85, -0.1, 0.1 and 3.85. The middle pair, each
        // 0.2 wide, touch at x = 0 and read as the edges of two leaves.
        for (float x : {-width / 2 + 0.15f, -0.1f, 0.1f, width / 2 - 0.15f})
            b.Box({x, 1.55f, -0.6f}, {0.2f, 3.1f, 0.2f}, frame);
        b.Box({0, 3.45f, -0.6f}, {5.0f, 0.7f, 0.1f}, bar, white);
        // The board's faces lie at z = -0.55 and -0.65; this strip and the next stand 0.03 proud
        // of them, so the sign shows from both sides.
        b.Box({0, 3.45f, -0.54f}, {4.2f, 0.24f, 0.04f}, white);
        b.Box({0, 3.45f, -0.66f}, {4.2f, 0.24f, 0.04f}, white);
        mesh = b.Build("Gate Bars");
    }
    engine::GameObject* go = scene.Create("Gate Bars", parent);
    go->AddComponent<engine::MeshRenderer>(mesh);
    return go;
}

// Builds a new mesh on each call because the patches can differ, so call it once per layout and
// keep the result.
MeshPtr EdgeArt::SkirtMesh(const std::vector<CityFootprint::Patch>& patches, float y) {
    MeshBuilder b;
    for (const CityFootprint::Patch& p : patches) b.GroundRect(p.x0, p.z0, p.x1, p.z1, y, GroundColor(p.area));
    return b.Build("World Skirt");
}

}  // namespace game
