#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/racers/SpawnCone.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector3;

// Remembers when a cone appeared.
class ConeMark : public engine::Component {
public:
    float born = 0.0f;
    void Awake() override { born = float(engine::Time::time()); }
};

struct ConeWorld {
    testing_support::TestWorld world;
    engine::GameObject* car = nullptr;
    game::SpawnCone* spawner = nullptr;

    ConeWorld() {
        engine::Scene::ConstructionScope scope(world.scene());
        car = world.Create("Car");
        spawner = car->AddComponent<game::SpawnCone>();
        spawner->car = car;
        spawner->cone = engine::Prefab("Test Cone", [](engine::Scene& scene) {
            engine::GameObject* cone = scene.Create("Cone");
            cone->AddComponent<ConeMark>();
            return cone;
        });
    }
    std::vector<ConeMark*> Cones() { return world.scene().FindAll<ConeMark>(); }
    std::vector<float> Births() {
        std::vector<float> out;
        for (ConeMark* c : Cones()) out.push_back(c->born);
        return out;
    }
};

TEST(SpawnCone, DropsAConeEveryIntervalAndEachGoesTwentySecondsLater) {
    ConeWorld w;
    const float start = float(engine::Time::time());
    w.world.RunFor(3.9);
    EXPECT_TRUE(w.Cones().empty());
    w.world.RunFor(8.3);  // 12.2 s
    std::vector<float> births = w.Births();
    ASSERT_EQ(births.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(births[i] - start, 4.0f * float(i + 1), 0.05f);

    w.world.RunFor(11.7);  // 23.9 s: the first is still there, five at most per spawner
    EXPECT_EQ(w.Cones().size(), 5u);
    w.world.RunFor(0.3);  // 24.2 s: the 4 s cone went at 24 s
    births = w.Births();
    ASSERT_EQ(births.size(), 5u);
    EXPECT_NEAR(births.front() - start, 8.0f, 0.05f);
}

TEST(SpawnCone, ClearingAliveStopsAfterTheConeAlreadyPending) {
    ConeWorld w;
    w.world.RunFor(5.0);  // one cone, the next pending
    w.spawner->alive = false;
    w.world.RunFor(20.0);
    EXPECT_EQ(w.Births().size(), 1u);  // the 8 s cone, the 4 s one is gone
}

TEST(SpawnCone, ConesAreDroppedAheadOfTheCarAsItStandsAtEachDrop) {
    ConeWorld w;
    w.car->transform().SetPositionAndRotation(Vector3(100.0f, 0.0f, 50.0f), engine::Quat::Euler(0.0f, 90.0f, 0.0f));
    w.world.RunFor(4.1);
    w.car->transform().SetPositionAndRotation(Vector3(-20.0f, 3.0f, 0.0f), engine::Quat::identity);
    w.world.RunFor(4.0);
    std::vector<ConeMark*> cones = w.Cones();
    ASSERT_EQ(cones.size(), 2u);
    // Facing +x: 14..18 m along x, up to 3 m to the side along z, 2 m up.
    Vector3 a = cones[0]->transform().position();
    EXPECT_GE(a.x, 114.0f);
    EXPECT_LE(a.x, 118.0f);
    EXPECT_LE(std::abs(a.z - 50.0f), 3.0f);
    EXPECT_FLOAT_EQ(a.y, 2.0f);
    Vector3 b = cones[1]->transform().position();
    EXPECT_GE(b.z, 14.0f);
    EXPECT_LE(b.z, 18.0f);
    EXPECT_LE(std::abs(b.x + 20.0f), 3.0f);
    EXPECT_FLOAT_EQ(b.y, 5.0f);
    // Upright pose of the template, whatever the car's heading.
    EXPECT_GT(glm::dot(cones[0]->transform().forward(), Vector3(0, 1, 0)), 0.999f);
}

TEST(SpawnCone, DroppingResumesWhenTheCarIsShownAgain) {
    ConeWorld w;
    w.world.RunFor(4.1);
    w.car->SetActive(false);  // hidden during a chase
    w.world.RunFor(10.0);
    EXPECT_EQ(w.Cones().size(), 1u);
    w.car->SetActive(true);
    w.world.RunFor(4.1);
    EXPECT_EQ(w.Cones().size(), 2u);
    // Re-enabling the component alone never starts a second dropper.
    w.spawner->SetEnabled(false);
    w.spawner->SetEnabled(true);
    w.world.RunFor(8.1);
    // The 4 s cone went at 24 s; left: the one from 18 s and one each at 22 s and 26 s.
    EXPECT_EQ(w.Cones().size(), 3u);
}

}  // namespace
