#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <tuple>

#include "engine/camera/Camera.h"
#include "engine/render/IndexedMesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

MeshPtr Box() {
    static MeshPtr box = [] {
        MeshBuilder b;
        b.Box({0, 0, 0}, {2, 2, 2}, Vector4(1, 0, 0, 1));
        return b.Build("Box");
    }();
    return box;
}

// The drawn instances' positions, rounded to the metre, in the order they were submitted.
std::vector<std::tuple<int, int, int>> Drawn(testing_support::TestWorld& world, Camera* camera) {
    FrameData frame;
    RenderSystem::CollectFrame(world.scene(), camera, frame);
    std::vector<std::tuple<int, int, int>> out;
    for (const DrawBatch& b : frame.opaque)
        for (const InstanceData& i : b.instances)
            out.emplace_back(int(std::lround(i.model[3].x)), int(std::lround(i.model[3].y)),
                             int(std::lround(i.model[3].z)));
    return out;
}

struct City {
    testing_support::TestWorld world;
    Camera* camera = nullptr;
    std::vector<MeshRenderer*> boxes;
    // A field of boxes 12 m apart round the camera, which looks down +z from a corner of it.
    explicit City(bool stayPut) {
        GameObject* cam = world.Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->farClipPlane = 150.0f;
        cam->transform().SetPosition({-30, 5, -30});
        cam->transform().SetRotation(Quat::Euler(10, 30, 0));
        for (int x = -120; x <= 120; x += 12)
            for (int z = -120; z <= 120; z += 12) {
                GameObject* go = world.Create("Box");
                go->transform().SetPosition({float(x), 0.0f, float(z)});
                MeshRenderer* r = go->AddComponent<MeshRenderer>(Box());
                r->SetStatic(stayPut);
                boxes.push_back(r);
            }
    }
};

}  // namespace

// The grid draws what walking every renderer drew, in the same order, for views that look
// along, across and out of the field, while it looks at a fraction of the renderers.
TEST(StaticRenderGrid, DrawsWhatEveryRendererWalkedDrewAndLooksAtFewer) {
    struct View {
        Vector3 at;
        Vector3 euler;
    };
    const View views[] = {View{{-30, 5, -30}, {10, 30, 0}}, View{{0, 40, 0}, {90, 0, 0}}, View{{118, 3, 0}, {0, 90, 0}},
                          View{{0, 3, 0}, {-30, 200, 0}}};
    // One world at a time: what every renderer walked drew, then the same field kept in the grid.
    std::vector<std::vector<std::tuple<int, int, int>>> walked;
    {
        City moving(false);
        for (const View& v : views) {
            moving.camera->transform().SetPosition(v.at);
            moving.camera->transform().SetRotation(Quat::Euler(v.euler));
            walked.push_back(Drawn(moving.world, moving.camera));
        }
    }
    City staying(true);
    for (size_t i = 0; i < std::size(views); ++i) {
        staying.camera->transform().SetPosition(views[i].at);
        staying.camera->transform().SetRotation(Quat::Euler(views[i].euler));
        EXPECT_EQ(Drawn(staying.world, staying.camera), walked[i]) << "view from " << views[i].at.x << ", " << views[i].at.z;
    }
    FrameData frame;
    staying.camera->transform().SetPosition({0, 40, 0});
    staying.camera->transform().SetRotation(Quat::Euler(90, 0, 0));
    RenderSystem::CollectFrame(staying.world.scene(), staying.camera, frame);
    EXPECT_GT(frame.instanceCount(), 0);
    EXPECT_EQ(frame.staticRenderers, int(staying.boxes.size()));
    EXPECT_LT(frame.staticVisited, int(staying.boxes.size()) / 4);
}

// A static renderer that moves after all, is switched off and on, or stops being static is
// drawn where and when a moving one would be.
TEST(StaticRenderGrid, FollowsMovesSwitchesAndChangesOfMind) {
    City city(true);
    const auto before = Drawn(city.world, city.camera);
    ASSERT_FALSE(before.empty());
    const auto seen = [&](int x, int y, int z) {
        const auto drawn = Drawn(city.world, city.camera);
        return std::find(drawn.begin(), drawn.end(), std::make_tuple(x, y, z)) != drawn.end();
    };
    const auto [x, y, z] = before.front();
    MeshRenderer* first = nullptr;
    for (MeshRenderer* r : city.boxes)
        if (int(std::lround(r->transform().position().x)) == x && int(std::lround(r->transform().position().z)) == z)
            first = r;
    ASSERT_NE(first, nullptr);

    first->transform().SetPosition({float(x), 7.0f, float(z)});  // lifted: found again at its new height
    EXPECT_TRUE(seen(x, 7, z));
    EXPECT_FALSE(seen(x, y, z));
    first->transform().SetPosition({float(x), 0.0f, -400.0f});  // behind the camera: gone
    EXPECT_FALSE(seen(x, 0, -400));
    first->transform().SetPosition({float(x), float(y), float(z)});
    first->SetEnabled(false);
    EXPECT_FALSE(seen(x, y, z));
    first->SetEnabled(true);
    EXPECT_TRUE(seen(x, y, z));
    first->SetStatic(false);
    EXPECT_TRUE(seen(x, y, z));
    first->transform().SetPosition({float(x), 3.0f, float(z)});
    EXPECT_TRUE(seen(x, 3, z));
    first->gameObject().SetActive(false);
    EXPECT_FALSE(seen(x, 3, z));
    EXPECT_EQ(Drawn(city.world, city.camera).size(), before.size() - 1);
}

// The GPU copy of a flat-shaded box: each face's four corners once, the triangles unchanged.
TEST(IndexedMesh, SharesTheCornersOfAFaceAndKeepsEveryTriangle) {
    MeshBuilder b;
    b.Box({0, 0, 0}, {1, 2, 3}, Vector4(0.2f, 0.4f, 0.6f, 1), Vector4(0.9f, 0.9f, 0.9f, 1));
    IndexedMesh gpu;
    gpu.Weld(b.vertices());
    EXPECT_EQ(gpu.vertices().size(), 24u);
    EXPECT_EQ(gpu.indexCount(), 36);
    b.CylinderY({0, 1, 0}, 0.5f, 2.0f, 7, Vector4(0, 1, 0, 1));
    MeshPtr mesh = b.Build("Box and post");
    gpu.Weld(mesh->vertices);
    EXPECT_FALSE(gpu.wide());
    ASSERT_EQ(gpu.indexCount(), mesh->vertexCount());
    EXPECT_LT(gpu.vertices().size(), mesh->vertices.size() * 3 / 4);
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vertex& v = gpu.vertices()[gpu.Index(i)];
        const Vertex& c = mesh->vertices[i];
        ASSERT_EQ(v.position, c.position) << i;
        ASSERT_EQ(v.normal, c.normal) << i;
        ASSERT_EQ(v.color, c.color) << i;
    }

    // More distinct corners than 16 bits can count: 32-bit indices, still every triangle.
    std::vector<Vertex> many(70002);
    for (size_t i = 0; i < many.size(); ++i) many[i].position = Vector3(float(i), 0.0f, 0.0f);
    gpu.Weld(many);
    EXPECT_TRUE(gpu.wide());
    EXPECT_EQ(gpu.vertices().size(), many.size());
    EXPECT_EQ(gpu.Index(70001), 70001u);
}
