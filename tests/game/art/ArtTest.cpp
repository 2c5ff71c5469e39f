#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "game/art/CarArt.h"
#include "game/art/EffectsArt.h"
#include "game/art/PropArt.h"
#include "game/art/RoadArt.h"
#include "game/art/SceneryArt.h"
#include "support/TestWorld.h"

using namespace engine;
using game::AreaType;
using game::CarArt;
using game::RoadArt;

// Every car model keeps the layout the damage code walks: child 0 the body, the body's child 0
// the deformable mesh with its damage shape, then at least two loose parts.
TEST(CarArt, EveryModelFollowsTheTemplateLayout) {
    testing_support::TestWorld world;
    // Holds mesh addresses, not copies, so two models that returned the same body mesh would
    // collapse into one entry and fail the count at the end.
    std::set<const Mesh*> bodies;
    for (CarArt::Kind kind : {CarArt::Kind::Player, CarArt::Kind::Racer, CarArt::Kind::Civil}) {
        for (int i = 0; i < CarArt::ModelCount(kind); ++i) {
            GameObject* car = world.Create("Car");
            GameObject* model = CarArt::AttachModel(world.scene(), &car->transform(), kind, i);
            ASSERT_EQ(model->transform().parent(), &car->transform());
            Transform* body = model->transform().GetChild(0);
            ASSERT_GE(body->childCount(), 3) << model->name();
            auto* skinned = body->GetChild(0)->gameObject().GetComponent<SkinnedMeshRenderer>();
            // The fatal ASSERT form matters here because the following lines dereference this
            // pointer; an EXPECT would carry on into a null access.
            ASSERT_NE(skinned, nullptr) << model->name();
            ASSERT_GE(skinned->blendShapeCount(), 1);
            const Mesh& mesh = *skinned->sharedMesh();
            EXPECT_EQ(mesh.blendShapes[0].name, "Damage");
            // A blend shape holds one offset for each vertex, matched by index, so a differing
            // count would leave vertices without an offset or offsets without a vertex.
            ASSERT_EQ(mesh.blendShapes[0].deltas.size(), mesh.vertices.size());
            // Starts at 1 because child 0 is the deformable body checked above; the remaining
            // children are loose parts and need a plain MeshRenderer instead.
            for (int p = 1; p < body->childCount(); ++p)
                EXPECT_NE(body->GetChild(p)->gameObject().GetComponent<MeshRenderer>(), nullptr);
            // Full damage visibly crushes the body: its roof comes down.
            float roof = mesh.bounds().max().y;
            // Weights run on a scale to 100, so this applies the whole damage shape. The result is
            // read from deformedMesh, while the size checks below still measure the undamaged
            // shared mesh. A roof at 1.40 must end below 1.35.
            skinned->SetBlendShapeWeight(0, 100.0f);
            EXPECT_LT(skinned->deformedMesh()->bounds().max().y, roof - 0.05f) << model->name();
            // A car is about 4 m long, 2 m wide, on the ground.
            EXPECT_NEAR(mesh.bounds().size().z, 4.3f, 0.6f);
            EXPECT_NEAR(mesh.bounds().size().x, 2.0f, 0.3f);
            // The body mesh alone starts about 0.3 above the model's origin; the wheels are
            // separate children, so they do not count in these bounds.
            EXPECT_NEAR(mesh.bounds().min().y, 0.3f, 0.05f);
            EXPECT_EQ(model->transform().GetChild(1)->childCount(), 4);  // wheels
            bodies.insert(&mesh);
        }
    }
    // Equality with the sum of the three model counts means no body is reused, neither within a
    // kind nor between kinds.
    EXPECT_EQ(bodies.size(), size_t(CarArt::kPlayerModelCount + CarArt::kRacerModelCount + CarArt::kCivilModelCount));
    // Index wraps, and a second copy shares the body mesh (one instanced draw).
    EXPECT_EQ(CarArt::BodyMesh(CarArt::Kind::Racer, 5), CarArt::BodyMesh(CarArt::Kind::Racer, 1));
}

TEST(RoadArt, EachPieceTypeAndDistrictHasItsOwnSharedMesh) {
    std::set<const Mesh*> meshes;
    for (int type = 0; type < 4; ++type)
        for (AreaType area : {AreaType::Town, AreaType::Suburbs, AreaType::Desert}) {
            MeshPtr m = RoadArt::PieceMesh(type, area);
            // A second request with the same arguments must return the same pointer, so a road of
            // many pieces does not build its mesh again for each one.
            EXPECT_EQ(m, RoadArt::PieceMesh(type, area));
            // Length and width must match the piece size to within 0.01, or neighbouring pieces
            // laid at that spacing would show gaps or overlaps.
            EXPECT_NEAR(m->bounds().size().x, RoadArt::kPieceSize, 0.01f);
            EXPECT_NEAR(m->bounds().size().z, RoadArt::kPieceSize, 0.01f);
            EXPECT_LT(m->bounds().max().y, 0.2f);  // flat: cars drive over it
            meshes.insert(m.get());
        }
    // Four types times three districts give 12 distinct meshes; a smaller set means two
    // combinations share one.
    EXPECT_EQ(meshes.size(), 12u);
}

TEST(SceneryArt, EveryDistrictDressesALot) {
    testing_support::TestWorld world;
    for (AreaType area : {AreaType::Town, AreaType::Suburbs, AreaType::Desert}) {
        GameObject* lot = world.Create("Lot");
        game::SceneryArt::DressLot(world.scene(), &lot->transform(), area, 3);
        // Counts renderers in the whole hierarchy below the lot, so it does not matter how deeply
        // the scenery is nested.
        EXPECT_GE(lot->GetComponentsInChildren<MeshRenderer>().size(), 2u);
    }
    EXPECT_NE(game::SceneryArt::BuildingMesh(AreaType::Town, 0), game::SceneryArt::BuildingMesh(AreaType::Suburbs, 0));
}

// A wall's length comes from the data: an absurd one (1e30 m, NaN, negative) still makes a
// wall of a few hundred blocks at most, never an overflowed count of them.
TEST(PropArt, AnAbsurdWallLengthMakesABoundedWall) {
    testing_support::TestWorld world;
    for (float length : {16.0f, 1e30f, -5.0f, std::nanf("")}) {
        SCOPED_TRACE(length);
        GameObject* wall = game::PropArt::AttachAreaWall(world.scene(), nullptr, length);
        const MeshPtr& mesh = wall->GetComponent<MeshRenderer>()->mesh;
        EXPECT_GT(mesh->vertices.size(), 0u);
        EXPECT_LE(mesh->vertices.size(), 500u * 2u * 36u);  // two boxes a block
    }
}

TEST(EffectsArt, SkidTrailTemplateLaysATrail) {
    testing_support::TestWorld world;
    GameObject* trail = world.scene().Instantiate(game::EffectsArt::SkidTrailPrefab());
    ASSERT_NE(trail->GetComponent<TrailRenderer>(), nullptr);
    // The template must already be emitting when instantiated, since nothing here switches it on.
    EXPECT_TRUE(trail->GetComponent<TrailRenderer>()->emitting);
}

TEST(PropArt, SignalLightsOneLampAtATime) {
    testing_support::TestWorld world;
    // The signal is attached with no parent, so it must also work as a root object.
    GameObject* signal = game::PropArt::AttachTrafficSignal(world.scene(), nullptr);
    auto lamp = [&](const char* name) {
        return signal->transform().Find(name)->gameObject().GetComponent<MeshRenderer>()->color;
    };
    // Sums red, green and blue and leaves out the fourth component, so a lamp's alpha cannot pass
    // for light. The factor of two below asks for a clear difference between lit and unlit lamps,
    // whatever their hues.
    auto brightness = [](const Vector4& c) { return c.x + c.y + c.z; };
    game::PropArt::SetSignalLight(signal, game::PropArt::SignalLight::Green);
    EXPECT_GT(brightness(lamp("Green Lamp")), 2 * brightness(lamp("Red Lamp")));
    // Switching the same signal from green to red shows that the earlier lamp is dimmed again, not
    // just that the new one lights up.
    game::PropArt::SetSignalLight(signal, game::PropArt::SignalLight::Red);
    EXPECT_GT(brightness(lamp("Red Lamp")), 2 * brightness(lamp("Green Lamp")));
    EXPECT_GT(brightness(lamp("Red Lamp")), 2 * brightness(lamp("Amber Lamp")));
}
