#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/platform/BrowserGraphics.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

MeshPtr BoxMesh(const Vector4& color = Vector4(1, 0, 0, 1)) {
    MeshBuilder b;
    b.Box({0, 0, 0}, {1, 1, 1}, color);
    return b.Build("Box");
}

Camera* LookingDownZ(testing_support::TestWorld& world) {
    GameObject* go = world.Create("Main Camera");
    go->SetTag("MainCamera");
    return go->AddComponent<Camera>();
}

MeshRenderer* Place(testing_support::TestWorld& world, const MeshPtr& mesh, const Vector3& at,
                    MaterialPtr material = Material::Default()) {
    GameObject* go = world.Create("Box");
    go->transform().SetPosition(at);
    return go->AddComponent<MeshRenderer>(mesh, std::move(material));
}

}  // namespace

// Real frames through OpenGL in a hidden 90 x 160 window on the offscreen driver, seen by a
// camera looking down z (skipped where no context can be made); the screen size goes back after.
class GlRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window.Open("carchase test", 90, 160, true)) GTEST_SKIP() << "no OpenGL context here: " << window.error();
        backend = std::make_unique<GlRenderBackend>(window.gles());
        ASSERT_TRUE(backend->ok());
        LookingDownZ(world);
        w = window.drawableWidth();
        h = window.drawableHeight();
    }
    void TearDown() override {
        backend.reset();
        window.Close();
        Screen::SetSize(screenW, screenH);
    }
    // Collects and draws the world's frame; its pixels, RGBA rows bottom-up.
    std::vector<uint8_t> DrawFrame(FrameData& frame) {
        RenderSystem::CollectFrame(world.scene(), nullptr, frame);
        backend->Draw(frame, w, h);
        std::vector<uint8_t> px;
        EXPECT_TRUE(backend->ReadPixels(w, h, px));
        return px;
    }
    const uint8_t* At(const std::vector<uint8_t>& px, int x, int y) const {
        return &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
    }

    testing_support::TestWorld world;
    const int screenW = Screen::width(), screenH = Screen::height();
    Window window;
    std::unique_ptr<GlRenderBackend> backend;
    int w = 0, h = 0;
};

TEST(RenderCollect, SharedMeshesBatchIntoOneInstancedDrawAndHiddenOnesStayOut) {
    testing_support::TestWorld world;
    Camera* cam = LookingDownZ(world);
    MeshPtr box = BoxMesh();
    for (int i = 0; i < 50; ++i) Place(world, box, {float(i % 5) - 2, 0, 10.0f + float(i / 5)});
    auto other = std::make_shared<Material>("Blue", Vector4(0, 0, 1, 1));
    Place(world, box, {0, 1, 12}, other);
    Place(world, box, {0, 0, -10});                    // behind the camera
    Place(world, box, {0, 0, 12})->SetEnabled(false);  // switched off
    Place(world, box, {0, 0, 13})->gameObject().SetActive(false);
    FrameData frame;
    RenderSystem::CollectFrame(world.scene(), cam, frame);
    ASSERT_EQ(frame.opaque.size(), 2u);
    EXPECT_EQ(frame.opaque[0].instances.size(), 50u);
    EXPECT_EQ(frame.opaque[1].instances.size(), 1u);
    EXPECT_EQ(frame.instanceCount(), 51);
}

// Blended draws come far to near; neighbours in that order of one mesh and material are one
// instanced draw, its instances still far to near.
TEST(RenderCollect, BlendedDrawsComeFarToNear) {
    testing_support::TestWorld world;
    Camera* cam = LookingDownZ(world);
    MeshPtr box = BoxMesh();
    for (float z : {8.0f, 30.0f, 15.0f, 40.0f}) Place(world, box, {0, 0, z}, Material::Transparent());
    Place(world, box, {0, 0, 20})->color = Vector4(1, 1, 1, 0.5f);  // a faded opaque one blends too
    FrameData frame;
    RenderSystem::CollectFrame(world.scene(), cam, frame);
    EXPECT_TRUE(frame.opaque.empty());
    ASSERT_EQ(frame.transparent.size(), 3u);  // 40 and 30; the faded one at 20; 15 and 8
    std::vector<float> order;
    for (const DrawBatch& b : frame.transparent)
        for (const InstanceData& i : b.instances) order.push_back(i.model[3].z);
    EXPECT_EQ(order, (std::vector<float>{40, 30, 20, 15, 8}));
    EXPECT_EQ(frame.transparent[0].instances.size(), 2u);
    EXPECT_EQ(frame.transparent[1].material, Material::Default());
}

TEST(SkinnedMeshRenderer, BlendShapeWeightsArePercentOfTheShape) {
    testing_support::TestWorld world;
    MeshPtr mesh = BoxMesh();
    BlendShape dent{"Damage", std::vector<Vector3>(mesh->vertices.size(), Vector3(0, -0.4f, 0))};
    mesh->blendShapes.push_back(dent);
    auto* r = world.Create("Car")->AddComponent<SkinnedMeshRenderer>(mesh);
    EXPECT_EQ(r->blendShapeCount(), 1);
    EXPECT_EQ(r->deformedMesh(), mesh);  // intact: the shared mesh itself
    r->SetBlendShapeWeight(0, 50.0f);
    const MeshPtr& bent = r->deformedMesh();
    ASSERT_NE(bent, mesh);
    for (size_t i = 0; i < mesh->vertices.size(); ++i)
        EXPECT_NEAR(bent->vertices[i].position.y, mesh->vertices[i].position.y - 0.2f, 1e-6);
    EXPECT_NEAR(r->bounds().max().y, 0.3f, 1e-5);
    r->SetBlendShapeWeight(0, 100.0f);
    EXPECT_NEAR(r->deformedMesh()->bounds().max().y, 0.1f, 1e-5);
    EXPECT_FLOAT_EQ(mesh->bounds().max().y, 0.5f);  // the shared mesh is untouched
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(0), 100.0f);
    EXPECT_THROW(r->SetBlendShapeWeight(1, 10.0f), std::out_of_range);
    EXPECT_THROW(r->GetBlendShapeWeight(-1), std::out_of_range);
}

TEST(ParticleSystem, EmitsFallsFadesAndSwitchesOffWhenDone) {
    testing_support::TestWorld world;
    GameObject* go = world.Create("Sparks");
    auto* p = go->AddComponent<ParticleSystem>();
    p->startLifetime = 0.5f;
    p->lifetimeJitter = 0.0f;
    p->startSpeed = 0.0f;
    p->gravity = 10.0f;
    p->maxParticles = 30;
    p->burstCount = 50;
    p->duration = 0.1f;
    p->deactivateWhenDone = true;
    p->Play();
    EXPECT_EQ(p->particleCount(), 30);  // capped
    world.RunFor(0.25);
    EXPECT_LT(p->particles()[0].position.y, -0.1f);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(go->activeSelf());
    world.RunFor(0.3);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(go->activeSelf());

    // Switched on again, an effect that plays on activation shows once more.
    p->playOnAwake = true;
    go->SetActive(true);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 30);
    p->playOnAwake = false;
    p->deactivateWhenDone = false;
    p->burstCount = 0;
    p->rateOverTime = 20.0f;
    p->loop = true;
    p->Play();
    world.RunFor(1.0);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_NEAR(p->particleCount(), 10, 2);  // half a second of 20 a second stays alive
    p->Stop(true);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST(TrailRenderer, LaysPointsWhileMovingAndForgetsOldOnes) {
    testing_support::TestWorld world;
    GameObject* go = world.Create("Trail");
    auto* t = go->AddComponent<TrailRenderer>();
    t->time = 1.0f;
    t->minVertexDistance = 0.5f;
    for (int i = 0; i < 30; ++i) {
        go->transform().SetPosition({0, 0, float(i) * 0.2f});
        world.Frame();
    }
    // 5.8 m in steps of 0.2, a point each 0.6 m (the first step that reaches 0.5 m).
    EXPECT_EQ(t->positionCount(), 10);
    t->emitting = false;
    go->transform().SetPosition({0, 0, 20});
    world.RunFor(1.1);
    EXPECT_EQ(t->positionCount(), 0);
}

// One real frame through OpenGL on the offscreen driver: the box in front of the camera shows
// in its own colour over the sky, and the PNG is written at the window's size.
TEST_F(GlRenderer, DrawsAFrameThatIsNotBlank) {
    GameObject* box = world.Create("Box");
    box->transform().SetPosition({0, 0, 6});
    box->AddComponent<MeshRenderer>(BoxMesh(Vector4(1, 0.1f, 0.1f, 1)), Material::Unlit());
    FrameData frame;
    std::vector<uint8_t> px = DrawFrame(frame);
    ASSERT_EQ(px.size(), size_t(w) * size_t(h) * 4);
    const uint8_t* centre = At(px, w / 2, h / 2);
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 60);
    const uint8_t* top = At(px, w / 2, h - 2);
    EXPECT_GT(top[2], top[0]);  // sky blue above
    int distinct = 0;
    for (size_t i = 4; i < px.size(); i += 4) distinct += px[i] != px[0] || px[i + 1] != px[1] || px[i + 2] != px[2];
    EXPECT_GT(distinct, w * h / 20);

    std::string path = world.dataDir() + "/frame.png";
    ASSERT_TRUE(RenderSystem::WritePng(path, w, h, px));
    std::ifstream png(path, std::ios::binary);
    unsigned char header[24] = {0};
    png.read(reinterpret_cast<char*>(header), 24);
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ((header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19]), w);
    EXPECT_EQ((header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23]), h);
}

// A browser's lost context: nothing is drawn while it is gone; once given back, the renderer
// builds its programs and uploads the meshes again, and the frame is the same as before.
TEST_F(GlRenderer, AContextGivenBackGetsItsProgramsAndMeshesAgain) {
    GameObject* box = world.Create("Box");
    box->transform().SetPosition({0, 0, 6});
    box->AddComponent<MeshRenderer>(BoxMesh(Vector4(1, 0.1f, 0.1f, 1)), Material::Unlit());
    FrameData frame;
    const std::vector<uint8_t> before = DrawFrame(frame);
    BrowserGraphics::NoteLost();
    DrawFrame(frame);
    EXPECT_EQ(backend->lastDrawCalls(), 0);
    BrowserGraphics::NoteRestored();
    EXPECT_EQ(DrawFrame(frame), before);
    EXPECT_GT(backend->lastDrawCalls(), 0);
    EXPECT_TRUE(backend->ok());
}

// Solids skip the faces turned away from the camera: a box and its mirror image (a negative
// scale turns the winding round) both show their lit front, not their darker inside.
TEST_F(GlRenderer, SkipsOnlyTheFacesTurnedAwayAlsoForMirroredSolids) {
    MeshPtr box = BoxMesh(Vector4(0.9f, 0.2f, 0.2f, 1));
    ASSERT_TRUE(box->backFaceCulling);
    Place(world, box, {-0.9f, 0, 6});
    Place(world, box, {0.9f, 0, 6})->transform().SetLocalScale({-1, 1, 1});
    FrameData frame;
    std::vector<uint8_t> px = DrawFrame(frame);
    ASSERT_EQ(frame.opaque.size(), 2u);
    EXPECT_NE(frame.opaque[0].mirrored, frame.opaque[1].mirrored);
    ASSERT_EQ(px.size(), size_t(w) * size_t(h) * 4);
    const uint8_t* left = At(px, w / 4, h / 2);
    const uint8_t* right = At(px, w - w / 4, h / 2);
    EXPECT_GT(left[0], 150);  // the sunlit front, not the inside in shade
    for (int c = 0; c < 3; ++c) EXPECT_EQ(left[c], right[c]) << "channel " << c;
}

// A world-space bar: its drawn width is size.x times the object's scale, and a billboard turns
// to the camera whatever the object's rotation.
TEST(SpriteRenderer, DrawsItsSizeAndCanFaceTheCamera) {
    testing_support::TestWorld world;
    Camera* cam = LookingDownZ(world);
    cam->transform().SetRotation(Quat::Euler(30, 0, 0));
    GameObject* bar = world.Create("HP Bar");
    bar->transform().SetPosition({0, -3, 8});
    bar->transform().SetLocalScale({0.5f, 1, 1});
    auto* sprite = bar->AddComponent<SpriteRenderer>();
    sprite->size = {4.0f, 0.5f};
    EXPECT_NEAR(sprite->bounds().size().x, 2.0f, 1e-5);
    sprite->faceCamera = true;
    FrameData frame;
    RenderSystem::CollectFrame(world.scene(), cam, frame);
    ASSERT_EQ(frame.transparent.size(), 1u);
    const Matrix4& m = frame.transparent[0].instances[0].model;
    Vector3 normal = Vec3::Normalized(Vector3(m * Vector4(0, 0, -1, 0)));
    EXPECT_NEAR(glm::dot(normal, -cam->transform().forward()), 1.0f, 1e-4);
}
