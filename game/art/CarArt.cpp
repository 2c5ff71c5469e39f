/*
 * Builds the cars in code: a table row of proportions and colours becomes meshes, and the meshes
 * become a tree of scene objects. AttachModel goes through ModelPrefab to BuildModel, which picks
 * the row with Style and hangs body, separate parts, wheels and a soft shadow under one root.
 * Meshes are built at first use and kept in function statics, so cars of one model share them and
 * a change to a mesh shows on all. Cars face +z and stand on y = 0.
 */
#include "game/art/CarArt.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/art/Palette.h"

namespace game {

using engine::GameObject;
using engine::MeshBuilder;
using engine::MeshPtr;
using engine::Vector3;
using engine::Vector4;
using Palette::Rgb;

namespace {

// One row of the style tables. The shifts are z offsets, negative towards the tail; cabinBottom
// and cabinTop are the cabin's lengths at its foot and roof, and topShift moves the roof relative
// to the foot.
struct CarStyle {
    const char* name;
    Vector4 paint, accent;
    float length, width, bodyHeight;  // lower body
    float cabinBottom, cabinTop, cabinHeight, cabinShift, topShift;
    bool spoiler, roofLight, stripe, boxy;
};

const CarStyle& Style(CarArt::Kind kind, int index) {
    static const CarStyle player[] = {
        {"Interceptor", Rgb(0x1d2430), Rgb(0xf4f4f4), 4.5f, 1.95f, 0.62f, 2.3f, 1.6f, 0.62f, -0.2f, -0.1f, false, true,
         true, false},
        {"Pursuit SUV", Rgb(0x274b8f), Rgb(0xf4f4f4), 4.6f, 2.05f, 0.85f, 2.8f, 2.5f, 0.7f, -0.3f, -0.1f, false, true,
         false, true},
        {"Hyper Pursuit", Rgb(0x1f8fd6), Rgb(0xffffff), 4.4f, 2.0f, 0.5f, 1.9f, 1.1f, 0.5f, -0.2f, -0.15f, true, true,
         true, false},
    };
    static const CarStyle racer[] = {
        {"Viper", Rgb(0xe0302b), Rgb(0x151515), 4.4f, 1.95f, 0.5f, 1.8f, 1.0f, 0.5f, -0.3f, -0.15f, true, false, true,
         false},
        {"Muscle", Rgb(0xf2b705), Rgb(0x151515), 4.7f, 2.0f, 0.65f, 2.0f, 1.5f, 0.55f, -0.4f, -0.1f, false, false, true,
         false},
        {"Dune Buggy", Rgb(0x38b24a), Rgb(0x2b2b2b), 3.9f, 1.9f, 0.6f, 1.7f, 1.3f, 0.7f, -0.2f, -0.1f, true, false,
         false, true},
        {"Hot Hatch", Rgb(0x9b3fd1), Rgb(0xf5f5f5), 4.0f, 1.85f, 0.62f, 2.2f, 1.7f, 0.6f, -0.5f, -0.25f, true, false,
         true, false},
    };
    static const CarStyle civil[] = {
        {"Sedan", Rgb(0xdfe3e6), Rgb(0x6a7580), 4.4f, 1.85f, 0.6f, 2.4f, 1.9f, 0.62f, -0.1f, 0.0f, false, false, false,
         false},
        {"Van", Rgb(0x5fa3c9), Rgb(0xf0f0f0), 4.6f, 1.95f, 0.9f, 3.4f, 3.2f, 0.85f, -0.4f, -0.4f, false, false, false,
         true},
        {"Taxi", Rgb(0xf7d046), Rgb(0x222222), 4.2f, 1.8f, 0.6f, 2.2f, 1.7f, 0.6f, -0.1f, 0.0f, false, true, false,
         false},
    };
    // Wraps any index into the table, negatives too: with n = 3, index 4 gives 1, and -1 gives (-1
    // + 3) % 3 = 2. ModelCount must not exceed the rows above, or the lookup runs past the array.
    int n = CarArt::ModelCount(kind);
    int i = ((index % n) + n) % n;
    switch (kind) {
        case CarArt::Kind::Player:
            return player[i];
        case CarArt::Kind::Racer:
            return racer[i];
        default:
            return civil[i];
    }
}

constexpr float kClearance = 0.3f;

// Repeatable pseudo-random value from 0 to 1 inclusive, drawn from a position rounded to 0.01, so
// vertices at the same place get the same value. The products are unsigned because they can
// overflow, and unsigned overflow wraps.
float Hash3(const Vector3& p) {
    int x = int(std::lround(p.x * 100)), y = int(std::lround(p.y * 100)), z = int(std::lround(p.z * 100));
    unsigned h = unsigned(x) * 73856093u ^ unsigned(y) * 19349663u ^ unsigned(z) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xffffu) / 65535.0f;
}

MeshPtr BuildBody(const CarStyle& s, const std::string& name) {
    MeshBuilder b;
    float L = s.length, W = s.width, H = s.bodyHeight;
    float top = kClearance + H;
    // Lower body: a box with a sloped nose and tail.
    b.Box({0, kClearance + H * 0.5f, 0}, {W, H, L * 0.7f}, s.paint);
    // The nose fills z from 0.35 L to 0.5 L. Its top is half as long and shifted back by 0.0375 L,
    // so it spans 0.35 L to 0.425 L: flush with the box behind, sloping at the front.
    b.Tapered({0, kClearance, L * 0.35f + L * 0.075f}, W, L * 0.15f, W * 0.96f, L * 0.15f * 0.5f, H, -L * 0.0375f,
              s.paint);
    b.Tapered({0, kClearance, -L * 0.35f - L * 0.075f}, W, L * 0.15f, W * 0.96f, L * 0.15f * 0.6f, H, L * 0.03f,
              s.paint);
    if (s.boxy) b.Box({0, kClearance + H * 0.5f, 0}, {W * 1.02f, H * 0.25f, L * 0.98f}, s.accent);
    // Cabin: glass below, paint on the roof.
    float glassH = s.cabinHeight * 0.78f;
    b.Tapered({0, top, s.cabinShift}, W * 0.88f, s.cabinBottom, W * 0.78f, s.cabinTop, glassH, s.topShift,
              Palette::glass);
    // Glass takes 78 % of the cabin height and this slab the other 22 %, so its upper face lies at
    // top + cabinHeight, the height LooseParts uses for the roof light.
    b.Box({0, top + glassH + s.cabinHeight * 0.11f, s.cabinShift + s.topShift},
          {W * 0.8f, s.cabinHeight * 0.22f, s.cabinTop * 1.02f}, s.paint);
    if (s.stripe) {
        b.Box({0, top + 0.005f, L * 0.25f}, {W * 0.22f, 0.02f, L * 0.42f}, s.accent);
        b.Box({0, top + glassH + s.cabinHeight * 0.225f, s.cabinShift + s.topShift}, {W * 0.22f, 0.02f, s.cabinTop},
              s.accent);
    }
    // Lights.
    b.Box({W * 0.32f, kClearance + H * 0.62f, L * 0.5f}, {0.36f, 0.14f, 0.06f}, Palette::headlight);
    b.Box({-W * 0.32f, kClearance + H * 0.62f, L * 0.5f}, {0.36f, 0.14f, 0.06f}, Palette::headlight);
    b.Box({W * 0.34f, kClearance + H * 0.7f, -L * 0.5f}, {0.34f, 0.12f, 0.06f}, Palette::lampRed);
    b.Box({-W * 0.34f, kClearance + H * 0.7f, -L * 0.5f}, {0.34f, 0.12f, 0.06f}, Palette::lampRed);
    MeshPtr mesh = b.Build(name);

    // Damage: every vertex pushed in towards the middle and the top crumpled down, by an
    // amount drawn from its position so that corners shared by faces move together.
    engine::BlendShape damage{"Damage", {}};
    Vector3 centre(0, kClearance + H * 0.6f, 0);
    float roof = top + s.cabinHeight;
    for (const engine::Vertex& v : mesh->vertices) {
        float n = Hash3(v.position);
        // Pulls the vertex 8 to 22 % of the way to the centre, and less along z so the car keeps
        // most of its length.
        Vector3 in = (centre - v.position) * (0.08f + 0.14f * n);
        in.z *= 0.6f;
        // Vertices from just under the body's top upwards sink, more the higher they are: at roof
        // height the factor is 1 and the drop 0.12 to 0.42, while at the body's top with
        // cabinHeight 0.62 the factor is 0.2 / 0.82, about 0.24.
        float crumple =
            v.position.y > top - 0.05f ? -(0.12f + 0.3f * n) * (v.position.y - top + 0.2f) / (roof - top + 0.2f) : 0.0f;
        // Hashing a scaled position gives a second value, so the sideways push (up to 0.09 either
        // way) does not simply follow n.
        float twist = (Hash3(v.position * 1.7f) - 0.5f) * 0.18f;
        damage.deltas.push_back(in + Vector3(twist, crumple, twist * 0.5f));
    }
    mesh->blendShapes.push_back(std::move(damage));
    mesh->MarkChanged();
    return mesh;
}

struct Part {
    const char* name;
    MeshPtr mesh;
    Vector3 position;
};

// Builds the parts that are objects of their own, each mesh around its own origin with position
// placing it on the body. The cache key holds only kind and index, so s must be the style of that
// same pair.
std::vector<Part> LooseParts(const CarStyle& s, CarArt::Kind kind, int index) {
    static std::map<std::string, std::vector<Part>> cache;
    std::string key = std::to_string(int(kind)) + "/" + std::to_string(index);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::vector<Part> parts;
    float L = s.length, W = s.width, H = s.bodyHeight;
    auto mesh = [](const char* name, auto build) {
        MeshBuilder b;
        build(b);
        return b.Build(name);
    };
    Vector4 trim = Rgb(0x2a2d33);
    parts.push_back({"Front Bumper",
                     mesh("Front Bumper",
                          [&](MeshBuilder& b) {
                              b.Box({0, 0, 0}, {W * 1.02f, 0.22f, 0.22f}, trim);
                          }),
                     {0, kClearance + 0.1f, L * 0.5f + 0.05f}});
    parts.push_back({"Rear Bumper",
                     mesh("Rear Bumper",
                          [&](MeshBuilder& b) {
                              b.Box({0, 0, 0}, {W * 1.02f, 0.22f, 0.2f}, trim);
                          }),
                     {0, kClearance + 0.1f, -L * 0.5f - 0.05f}});
    if (s.spoiler)
        parts.push_back({"Spoiler",
                         mesh("Spoiler",
                              [&](MeshBuilder& b) {
                                  b.Box({0, 0.28f, 0}, {W * 0.95f, 0.06f, 0.42f}, s.accent);
                                  b.Box({W * 0.35f, 0.12f, 0}, {0.06f, 0.26f, 0.2f}, s.accent);
                                  b.Box({-W * 0.35f, 0.12f, 0}, {0.06f, 0.26f, 0.2f}, s.accent);
                              }),
                         {0, kClearance + H, -L * 0.42f}});
    if (s.roofLight)
        parts.push_back({"Roof Light",
                         mesh("Roof Light",
                              [&](MeshBuilder& b) {
                                  // Either lamp clears the roof by 0.01: the part sits 0.08 above
                                  // it, and the boxes reach down 0.07 (0.14 / 2, or 0.24 / 2 -
                                  // 0.05).
                                  if (kind == CarArt::Kind::Player) {
                                      b.Box({-0.3f, 0, 0}, {0.55f, 0.14f, 0.26f}, Palette::lampRed);
                                      b.Box({0.3f, 0, 0}, {0.55f, 0.14f, 0.26f}, Palette::lampBlue);
                                  } else {
                                      b.Box({0, 0.05f, 0}, {0.7f, 0.24f, 0.22f}, Rgb(0xfff7d0));
                                  }
                              }),
                         {0, kClearance + H + s.cabinHeight + 0.08f, s.cabinShift + s.topShift}});
    MeshPtr mirror = mesh("Mirror", [&](MeshBuilder& b) { b.Box({0, 0, 0}, {0.22f, 0.14f, 0.12f}, s.paint); });
    float mirrorZ = s.cabinShift + s.cabinBottom * 0.5f - 0.1f;
    parts.push_back({"Mirror L", mirror, {-W * 0.5f - 0.08f, kClearance + H + 0.12f, mirrorZ}});
    parts.push_back({"Mirror R", mirror, {W * 0.5f + 0.08f, kClearance + H + 0.12f, mirrorZ}});
    cache[key] = parts;
    return parts;
}

// Wheels and shadow hang from the root, not from Body, so moving or tilting Body leaves them in
// place.
GameObject* BuildModel(engine::Scene& scene, CarArt::Kind kind, int index, bool withWheels) {
    const CarStyle& s = Style(kind, index);
    const char* kindName = kind == CarArt::Kind::Player ? "Player" : kind == CarArt::Kind::Racer ? "Racer" : "Civil";
    GameObject* root = scene.Create(std::string(kindName) + " Model " + std::to_string(index) + " (" + s.name + ")");
    GameObject* body = scene.Create("Body", &root->transform());
    GameObject* bodyMesh = scene.Create("Body Mesh", &body->transform());
    bodyMesh->AddComponent<engine::SkinnedMeshRenderer>(CarArt::BodyMesh(kind, index));
    for (const Part& p : LooseParts(s, kind, index)) {
        GameObject* part = scene.Create(p.name, &body->transform());
        part->transform().SetLocalPosition(p.position);
        part->AddComponent<engine::MeshRenderer>(p.mesh);
    }
    // Created even when withWheels is false, so the node is there either way.
    GameObject* wheels = scene.Create("Wheels", &root->transform());
    if (withWheels) {
        float radius = s.boxy ? 0.4f : 0.36f;
        float x = s.width * 0.5f - 0.12f, z = s.length * 0.32f;
        const char* names[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
        // The centre is one radius up, so the tyre touches y = 0.
        Vector3 at[4] = {{-x, radius, z}, {x, radius, z}, {-x, radius, -z}, {x, radius, -z}};
        for (int i = 0; i < 4; ++i) {
            GameObject* w = scene.Create(names[i], &wheels->transform());
            w->transform().SetLocalPosition(at[i]);
            CarArt::AttachWheel(scene, &w->transform(), radius);
        }
    }
    CarArt::AttachBlobShadow(scene, &root->transform(), s.width, s.length);
    return root;
}

}  // namespace

int CarArt::ModelCount(Kind kind) {
    switch (kind) {
        case Kind::Player:
            return kPlayerModelCount;
        case Kind::Racer:
            return kRacerModelCount;
        default:
            return kCivilModelCount;
    }
}

// The index is wrapped before the lookup, so 0 and n share one entry. operator[] inserts a null
// pointer for a new key, which the check then fills through the reference.
MeshPtr CarArt::BodyMesh(Kind kind, int index) {
    static std::map<std::pair<int, int>, MeshPtr> cache;
    int n = ModelCount(kind);
    int i = ((index % n) + n) % n;
    MeshPtr& m = cache[{int(kind), i}];
    if (!m) m = BuildBody(Style(kind, i), std::string(Style(kind, i).name) + " Body");
    return m;
}

// Unit radius, so AttachWheel's uniform scale is the wheel's radius, and the width grows with it.
// The hub is wider than the tyre (0.78 to 0.72), so its faces stay visible.
MeshPtr CarArt::WheelMesh() {
    static MeshPtr wheel = [] {
        MeshBuilder b;
        b.CylinderX({0, 0, 0}, 1.0f, 0.72f, 10, Palette::tyre, Rgb(0x34363c));
        b.CylinderX({0, 0, 0}, 0.55f, 0.78f, 6, Palette::rim, Palette::rim);
        return b.Build("Wheel");
    }();
    return wheel;
}

GameObject* CarArt::AttachWheel(engine::Scene& scene, engine::Transform* wheel, float radius) {
    GameObject* go = scene.Create("Wheel Visual", wheel);
    go->transform().SetLocalScale(Vector3(radius));
    go->AddComponent<engine::MeshRenderer>(WheelMesh());
    return go;
}

// One disc serves all cars, scaled to each: the solid part reaches about half the width (0.62 *
// 0.8 = 0.496) and the fade ends at 0.8 of it. Scale 1 on y keeps it 0.03 above the ground.
GameObject* CarArt::AttachBlobShadow(engine::Scene& scene, engine::Transform* parent, float width, float length) {
    static MeshPtr disc = [] {
        MeshBuilder b;
        // Solid under the body, soft beyond it.
        b.Disc({0, 0.03f, 0}, 0.62f, 0.7f, 18, Palette::shadow, Palette::shadow);
        b.Ring({0, 0.03f, 0}, 0.62f, 0.7f, 1.0f, 1.0f, 18, Palette::shadow, Rgb(0x000000, 0.0f));
        return b.Build("Blob Shadow");
    }();
    GameObject* go = scene.Create("Shadow", parent);
    go->transform().SetLocalScale({width * 0.8f, 1.0f, length * 0.64f});
    auto* r = go->AddComponent<engine::MeshRenderer>(disc, engine::Material::Transparent());
    (void)r;
    return go;
}

// Only the name is worked out here; the objects are made when the lambda runs. It captures by
// value, so the prefab may outlive this call.
engine::Prefab CarArt::ModelPrefab(Kind kind, int index, bool withWheels) {
    std::string name = std::string(Style(kind, index).name) + " Model";
    return engine::Prefab(
        name, [kind, index, withWheels](engine::Scene& scene) { return BuildModel(scene, kind, index, withWheels); });
}

GameObject* CarArt::AttachModel(engine::Scene& scene, engine::Transform* carRoot, Kind kind, int index,
                                bool withWheels) {
    return scene.Instantiate(ModelPrefab(kind, index, withWheels), carRoot);
}

}  // namespace game
