/*
 * Fills the lots between roads with buildings, plants, rocks and street lamps. DressLot turns a
 * district and a seed into a fixed arrangement; the Attach methods it calls reduce the variant to
 * a small range, fetch the mesh through Cached and hand it to Place, which creates the static
 * object. Nothing is random, so the same seed gives the same lot again. Geometry is shared between
 * objects, while position and yaw belong to each object.
 */
#include "game/art/SceneryArt.h"

#include <map>
#include <string>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/CarArt.h"
#include "game/art/Palette.h"

namespace game {

using engine::GameObject;
using engine::MeshBuilder;
using engine::MeshPtr;
using engine::Vector3;
using engine::Vector4;
using Palette::Rgb;

namespace {

// The index must be 0 to 3, the size of both tables; BuildingMesh wraps the variant first. Extend
// the tables here and in House and Adobe if the number of building variants grows beyond four.
MeshPtr TownBlock(int v) {
    static const Vector4 walls[] = {Rgb(0xc9785a), Rgb(0x8fa3b8), Rgb(0xd8c9a8), Rgb(0x7d8a96)};
    static const float heights[] = {14.0f, 22.0f, 10.0f, 30.0f};
    float h = heights[v], w = 10.0f, d = 10.0f;
    Vector4 wall = walls[v];
    MeshBuilder b;
    b.Box({0, h / 2, 0}, {w, h, d}, wall, Rgb(0x5d5f63));
    // Window bands on all four sides, one per floor.
    Vector4 win = Rgb(0x3e5873);
    // A band is added only if its top stays below the roof. A 10 m block gets bands at 2.2, 5.4
    // and 8.6, the last ending at 9.8.
    for (float y = 2.2f; y + 1.2f < h; y += 3.2f) {
        // The band's centre is 0.02 outside the wall and it is 0.06 thick, so it is sunk 0.01 into
        // the wall and stands out 0.05, which avoids faces in the same plane.
        b.Box({0, y + 0.6f, d / 2 + 0.02f}, {w * 0.86f, 1.2f, 0.06f}, win);
        b.Box({0, y + 0.6f, -d / 2 - 0.02f}, {w * 0.86f, 1.2f, 0.06f}, win);
        b.Box({w / 2 + 0.02f, y + 0.6f, 0}, {0.06f, 1.2f, d * 0.86f}, win);
        b.Box({-w / 2 - 0.02f, y + 0.6f, 0}, {0.06f, 1.2f, d * 0.86f}, win);
    }
    // Shop front and roof kit.
    b.Box({0, 1.0f, d / 2 + 0.3f}, {w * 0.9f, 0.2f, 0.6f}, Rgb(0xe94e3c));
    // Measured from h, with the centre half the box's height above it, so the box rests on the
    // roof of any variant.
    b.Box({2.0f, h + 0.8f, 1.5f}, {2.5f, 1.6f, 2.5f}, Rgb(0x9a9ca0));
    b.Box({-2.5f, h + 0.4f, -2.0f}, {1.5f, 0.8f, 3.0f}, Rgb(0x9a9ca0));
    return b.Build("Town Block " + std::to_string(v));
}

MeshPtr House(int v) {
    static const Vector4 walls[] = {Rgb(0xf3e3c3), Rgb(0xbfd8e8), Rgb(0xf2c6b4), Rgb(0xdfe8c8)};
    static const Vector4 roofs[] = {Rgb(0xa3432f), Rgb(0x4a5568), Rgb(0x7b4a2e), Rgb(0x3f6b4a)};
    MeshBuilder b;
    float w = 7.0f, d = 6.0f, h = 3.2f;
    b.Box({0, h / 2, 0}, {w, h, d}, walls[v]);
    // The roof is larger than the walls, giving eaves of 0.3 at the sides and 0.4 at front and
    // back.
    b.Gable({0, h, 0}, w + 0.6f, d + 0.8f, 2.2f, roofs[v]);
    b.Box({1.2f, 1.0f, d / 2 + 0.03f}, {1.0f, 2.0f, 0.06f}, Rgb(0x6b4a32));
    b.Box({-1.8f, 1.7f, d / 2 + 0.03f}, {1.4f, 1.0f, 0.06f}, Rgb(0x3e5873));
    b.Box({w / 2 + 0.03f, 1.7f, 0}, {0.06f, 1.0f, 1.4f}, Rgb(0x3e5873));
    b.Box({-w / 2 - 0.03f, 1.7f, 0}, {0.06f, 1.0f, 1.4f}, Rgb(0x3e5873));
    // Runs from h + 0.8 to h + 2.4, so its foot is hidden in the roof and its top clears the 2.2 m
    // ridge.
    b.Box({-2.0f, h + 1.6f, -1.0f}, {0.7f, 1.6f, 0.7f}, Rgb(0x8a5a44));
    // A low fence line in front.
    b.Box({0, 0.4f, d / 2 + 1.6f}, {w + 1.0f, 0.8f, 0.1f}, Rgb(0xf4f4f0));
    return b.Build("House " + std::to_string(v));
}

MeshPtr Adobe(int v) {
    static const Vector4 walls[] = {Rgb(0xd9a066), Rgb(0xc98b5a), Rgb(0xe0b07a), Rgb(0xb97a4e)};
    MeshBuilder b;
    float w = 6.0f + float(v), d = 5.0f, h = 3.0f + 0.5f * float(v % 2);
    b.Box({0, h / 2, 0}, {w, h, d}, walls[v]);
    // The rim takes the next variant's wall colour; % 4 brings variant 3 back to colour 0.
    b.Box({0, h + 0.2f, 0}, {w + 0.2f, 0.4f, d + 0.2f}, walls[(v + 1) % 4]);
    b.Box({0.8f, 1.0f, d / 2 + 0.03f}, {1.0f, 2.0f, 0.06f}, Rgb(0x5a3a22));
    for (int i = 0; i < 3; ++i)
        b.Box({-w / 2 + 1.0f + float(i) * 2.0f, h - 0.4f, d / 2 + 0.3f}, {0.18f, 0.18f, 0.6f}, Rgb(0x6b4a32));
    return b.Build("Adobe " + std::to_string(v));
}

// The maker runs only when the key and number are new, so each maker needs a key of its own; two
// makers sharing one would get each other's meshes.
MeshPtr Cached(const std::string& key, MeshPtr (*make)(int), int v) {
    static std::map<std::string, MeshPtr> cache;
    MeshPtr& m = cache[key + std::to_string(v)];
    if (!m) m = make(v);
    return m;
}

MeshPtr TreeMesh(int v) {
    MeshBuilder b;
    b.CylinderY({0, 0, 0}, 0.22f, 1.6f, 6, Rgb(0x7a5232));
    // Even variants get a round crown of two lumps, odd ones two stacked cones.
    if (v % 2 == 0) {
        b.Lump({0, 2.8f, 0}, {1.7f, 1.6f, 1.7f}, v * 7 + 1, Rgb(0x4f9a3a));
        b.Lump({0.5f, 3.6f, 0.3f}, {1.0f, 1.0f, 1.0f}, v * 7 + 2, Rgb(0x5fae45));
    } else {
        b.Cone({0, 1.2f, 0}, 1.8f, 2.6f, 7, Rgb(0x3f8a44));
        b.Cone({0, 2.6f, 0}, 1.3f, 2.2f, 7, Rgb(0x4c9c4e));
    }
    return b.Build("Tree " + std::to_string(v));
}

MeshPtr RockMesh(int v) {
    MeshBuilder b;
    Vector4 c = v % 2 ? Rgb(0xb0744a) : Rgb(0xc4895a);
    b.Lump({0, 0.7f, 0}, {1.6f + 0.4f * float(v % 3), 1.1f + 0.3f * float(v % 2), 1.3f}, v * 11 + 3, c);
    b.Lump({1.3f, 0.4f, 0.6f}, {0.7f, 0.5f, 0.6f}, v * 11 + 4, Rgb(0xa8683f));
    return b.Build("Rock " + std::to_string(v));
}

MeshPtr CactusMesh(int v) {
    MeshBuilder b;
    Vector4 c = Rgb(0x4e9a4a);
    float h = 2.6f + 0.6f * float(v % 3);
    b.CylinderY({0, 0, 0}, 0.32f, h, 7, c);
    b.CylinderY({0.55f, 0.9f, 0}, 0.2f, 0.9f + 0.3f * float(v % 2), 6, c);
    // Bridges the trunk and the raised arm: it spans x 0 to 0.6 and the arm's axis is at 0.55. The
    // box below does the same on the other side.
    b.Box({0.3f, 0.95f, 0}, {0.6f, 0.3f, 0.3f}, c);
    b.CylinderY({-0.5f, 1.4f, 0}, 0.18f, 0.8f, 6, c);
    b.Box({-0.28f, 1.45f, 0}, {0.5f, 0.26f, 0.26f}, c);
    return b.Build("Cactus " + std::to_string(v));
}

// The unused parameter is there to match the function pointer type that Cached takes.
MeshPtr LampMesh(int) {
    MeshBuilder b;
    b.CylinderY({0, 0, 0}, 0.09f, 5.0f, 6, Rgb(0x3a3d42));
    b.Box({0.6f, 5.0f, 0}, {1.4f, 0.12f, 0.12f}, Rgb(0x3a3d42));
    b.Box({1.2f, 4.9f, 0}, {0.5f, 0.14f, 0.3f}, Palette::headlight);
    return b.Build("Street Lamp");
}

GameObject* Place(engine::Scene& scene, engine::Transform* parent, const std::string& name, const MeshPtr& mesh,
                  const Vector3& at, float yaw) {
    GameObject* go = scene.Create(name, parent);
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalRotation(engine::Quat::Euler(0, yaw, 0));
    go->AddComponent<engine::MeshRenderer>(mesh)->SetStatic(true);
    return go;
}

}  // namespace

MeshPtr SceneryArt::BuildingMesh(AreaType area, int variant) {
    // Wraps negatives too, so the makers' colour and height tables are not indexed below zero.
    int v = ((variant % kBuildingVariants) + kBuildingVariants) % kBuildingVariants;
    if (area == AreaType::Town) return Cached("town", TownBlock, v);
    if (area == AreaType::Suburbs) return Cached("house", House, v);
    return Cached("adobe", Adobe, v);
}

GameObject* SceneryArt::AttachBuilding(engine::Scene& scene, engine::Transform* parent, AreaType area, int variant,
                                       const Vector3& at, float yaw) {
    GameObject* go = Place(scene, parent, "Building", BuildingMesh(area, variant), at, yaw);
    return go;
}

GameObject* SceneryArt::AttachTree(engine::Scene& scene, engine::Transform* parent, int variant, const Vector3& at) {
    // The mesh uses the variant modulo 4 but the yaw uses the full number: variants 1 and 5 share
    // a mesh and stand at 37 and 185 degrees.
    GameObject* go = Place(scene, parent, "Tree", Cached("tree", TreeMesh, variant % 4), at, float(variant * 37));
    // The shadow is a child of the tree and so follows it. The chain needs the renderer to be on
    // the returned object itself, as its result is used without a null check.
    CarArt::AttachBlobShadow(scene, &go->transform(), 2.6f, 4.4f)
        ->GetComponent<engine::MeshRenderer>()
        ->SetStatic(true);
    return go;
}

GameObject* SceneryArt::AttachRock(engine::Scene& scene, engine::Transform* parent, int variant, const Vector3& at) {
    return Place(scene, parent, "Rock", Cached("rock", RockMesh, variant % 4), at, float(variant * 53));
}

GameObject* SceneryArt::AttachCactus(engine::Scene& scene, engine::Transform* parent, int variant, const Vector3& at) {
    return Place(scene, parent, "Cactus", Cached("cactus", CactusMesh, variant % 3), at, float(variant * 71));
}

GameObject* SceneryArt::AttachStreetLamp(engine::Scene& scene, engine::Transform* parent, const Vector3& at) {
    return Place(scene, parent, "Street Lamp", Cached("lamp", LampMesh, 0), at, 0.0f);
}

void SceneryArt::DressLot(engine::Scene& scene, engine::Transform* lot, AreaType area, int seed) {
    // Dropping the sign keeps the remainders below from going negative, so seeds 5 and -5 dress a
    // lot alike.
    int s = seed < 0 ? -seed : seed;
    switch (area) {
        case AreaType::Town:
            AttachBuilding(scene, lot, area, s, {-2.5f, 0, -2.5f});
            // Both blocks are 10 m square and overlap in the middle 5 m, forming one mass that
            // reaches from -7.5 to 7.5 within the 16 m lot.
            AttachBuilding(scene, lot, area, s + 1, {2.5f, 0, 2.5f}, 90.0f);
            break;
        case AreaType::Suburbs:
            // Even seeds face the house to +z, odd ones to -z; turned round, its front fence is at
            // z = -7.1, still on the lot.
            AttachBuilding(scene, lot, area, s, {0, 0, -2.5f}, float((s % 2) * 180));
            AttachTree(scene, lot, s, {-5.0f, 0, 4.5f});
            AttachTree(scene, lot, s + 1, {4.5f, 0, 5.0f});
            // Consecutive variants alternate the tree kinds, so the first and third match and the
            // second differs.
            AttachTree(scene, lot, s + 2, {5.5f, 0, -5.5f});
            break;
        case AreaType::Desert:
            // Odd seeds leave out the building, so only half of the desert seeds have one.
            if (s % 2 == 0) AttachBuilding(scene, lot, area, s, {-2.0f, 0, -2.0f}, float(s * 20));
            AttachRock(scene, lot, s, {4.0f, 0, 4.0f});
            AttachCactus(scene, lot, s, {-4.5f, 0, 4.5f});
            AttachCactus(scene, lot, s + 1, {3.5f, 0, -5.0f});
            // An offset of 2 always gives a different rock mesh from the first, since the variant
            // is taken modulo 4.
            AttachRock(scene, lot, s + 2, {-5.5f, 0, -5.5f});
            break;
    }
}

}  // namespace game
