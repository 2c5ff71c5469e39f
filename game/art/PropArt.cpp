/*
 * Makes the small roadside props: cones, striped barriers, traffic signals and the direction
 * arrow. The Attach methods create a child object under the given parent and put a renderer on it,
 * using meshes that are built once and shared, except for the barrier, whose mesh depends on its
 * length. A signal is the one prop with state: its lamps are child objects found again by name
 * when the light changes.
 */
#include "game/art/PropArt.h"

#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/CarArt.h"
#include "game/art/Palette.h"

namespace game {

using engine::MeshBuilder;
using engine::MeshPtr;
using Palette::Rgb;

MeshPtr PropArt::ConeMesh() {
    static MeshPtr mesh = [] {
        MeshBuilder b;
        b.Box({0, 0.03f, 0}, {0.5f, 0.06f, 0.5f}, Rgb(0xe8562a));
        // The cone narrows from 0.2 at its base to about 0.126 at y = 0.32, so the band's radius
        // of 0.135 keeps it outside the surface.
        b.Cone({0, 0.06f, 0}, 0.2f, 0.7f, 8, Rgb(0xf26a2e));
        // The white band.
        b.CylinderY({0, 0.32f, 0}, 0.135f, 0.1f, 8, Rgb(0xf7f7f2));
        return b.Build("Cone");
    }();
    return mesh;
}

engine::GameObject* PropArt::AttachCone(engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject* go = scene.Create("Cone Visual", parent);
    go->AddComponent<engine::MeshRenderer>(ConeMesh());
    return go;
}

engine::GameObject* PropArt::AttachAreaWall(engine::Scene& scene, engine::Transform* parent, float length) {
    MeshBuilder b;
    // Two-metre blocks; an absurd length (1e30, NaN) gets no more than a few hundred.
    const float wanted = std::round(length / 2.0f);
    // NaN fails the comparison and gets one block, as do zero, negative and very short lengths.
    // The cap is applied before the cast, since converting a float too large for int is undefined.
    int blocks = wanted >= 1.0f ? int(std::min(wanted, 500.0f)) : 1;
    // Blocks stretch or shrink to fill the length exactly: 7 m gives 3.5, rounded to 4 blocks of
    // 1.75 m, centred at -2.625, -0.875, 0.875 and 2.625.
    float w = length / float(blocks);
    for (int i = 0; i < blocks; ++i) {
        float x = -length / 2 + w * (float(i) + 0.5f);
        b.Box({x, 0.55f, 0}, {w * 0.96f, 1.1f, 0.6f}, i % 2 ? Rgb(0xf4f4f0) : Rgb(0xd83a2e), Rgb(0xe9e9e4));
        b.Box({x, 0.05f, 0}, {w * 0.98f, 0.1f, 0.9f}, Rgb(0x55585e));
    }
    engine::GameObject* go = scene.Create("Area Wall Visual", parent);
    go->AddComponent<engine::MeshRenderer>(b.Build("Area Wall"));
    return go;
}

engine::GameObject* PropArt::AttachTrafficSignal(engine::Scene& scene, engine::Transform* parent) {
    static MeshPtr pole = [] {
        MeshBuilder b;
        b.CylinderY({0, 0, 0}, 0.1f, 3.6f, 6, Rgb(0x3a3d42));
        b.Box({0, 3.9f, 0}, {0.5f, 1.4f, 0.4f}, Rgb(0x24262a));
        b.Box({0, 3.9f, -0.24f}, {0.6f, 1.5f, 0.06f}, Rgb(0x2e3035));
        return b.Build("Signal Pole");
    }();
    static MeshPtr lamp = [] {
        MeshBuilder b;
        b.Box({0, 0, 0}, {0.3f, 0.3f, 0.08f}, engine::Vector4(1.0f));
        return b.Build("Signal Lamp");
    }();
    engine::GameObject* go = scene.Create("Traffic Signal", parent);
    go->AddComponent<engine::MeshRenderer>(pole)->SetStatic(true);
    // SetSignalLight looks the lamps up by these exact names and skips one it cannot find, so a
    // rename here alone would leave that lamp unchanged without any error.
    const char* names[3] = {"Red Lamp", "Amber Lamp", "Green Lamp"};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* l = scene.Create(names[i], &go->transform());
        // The lamps sit at y = 4.35, 3.9 and 3.45, inside the housing's 3.2 to 4.6, and at z =
        // -0.3 they stand out in front of the back plate.
        l->transform().SetLocalPosition({0, 4.35f - 0.45f * float(i), -0.3f});
        auto mat = std::make_shared<engine::Material>("Signal Lamp", engine::Vector4(1.0f), true, false);
        l->AddComponent<engine::MeshRenderer>(lamp, mat)->SetStatic(true);
    }
    // Must come after the loop, because it colours the lamps that already exist as children.
    SetSignalLight(go, SignalLight::Red);
    return go;
}

// Sets the colour on each lamp's renderer and leaves the shared lamp mesh alone, so signals change
// independently. The enum's order Red, Amber, Green must match both colour tables, as its value is
// compared with the index. The signal pointer itself is not checked for null.
void PropArt::SetSignalLight(engine::GameObject* signal, SignalLight light) {
    static const engine::Vector4 on[3] = {Rgb(0xff3b30), Rgb(0xffb020), Rgb(0x34e07a)};
    static const engine::Vector4 off[3] = {Rgb(0x4a1c1a), Rgb(0x4a3a1a), Rgb(0x1a3a24)};
    engine::Transform& t = signal->transform();
    for (int i = 0; i < 3; ++i) {
        engine::Transform* lamp = t.Find(i == 0 ? "Red Lamp" : i == 1 ? "Amber Lamp" : "Green Lamp");
        if (!lamp) continue;
        if (auto* r = lamp->gameObject().GetComponent<engine::MeshRenderer>())
            r->color = int(light) == i ? on[i] : off[i];
    }
}

MeshPtr PropArt::ArrowMesh() {
    static MeshPtr mesh = [] {
        MeshBuilder b;
        engine::Vector4 c = Rgb(0x3ddc84);
        engine::Vector4 edge = Rgb(0x1f9e55);
        float t = 0.18f;  // thickness
        // Shaft and head as a flat solid.
        b.Box({0, 0, -0.35f}, {0.6f, t, 1.3f}, edge, c);
        engine::Vector3 l(-0.8f, 0, 0.3f), r(0.8f, 0, 0.3f), tip(0, 0, 1.25f);
        // Half the thickness, so the head spans y -0.09 to 0.09 and lies flush with the shaft.
        engine::Vector3 up(0, t / 2, 0);
        // Lies within the head, between its base at z = 0.3 and its tip at 1.25. All five faces of
        // the head are given this point, so keep it inside if the shape changes.
        engine::Vector3 inside(0, 0, 0.6f);
        b.Triangle(l + up, r + up, tip + up, c, inside);
        b.Triangle(l - up, r - up, tip - up, edge, inside);
        b.Quad(l - up, r - up, r + up, l + up, edge, inside);
        b.Quad(r - up, tip - up, tip + up, r + up, edge, inside);
        b.Quad(tip - up, l - up, l + up, tip + up, edge, inside);
        return b.Build("Direction Arrow");
    }();
    return mesh;
}

engine::GameObject* PropArt::AttachDirectionArrow(engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject* go = scene.Create("Arrow Visual", parent);
    auto mat = std::make_shared<engine::Material>("Arrow", engine::Vector4(1.0f), true, false);
    // The material is created per arrow, so turning fog off here affects no other object.
    mat->fog = false;
    go->AddComponent<engine::MeshRenderer>(ArrowMesh(), mat);
    return go;
}

}  // namespace game
