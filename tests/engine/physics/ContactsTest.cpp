/*
 * Checks which contact callbacks the physics world sends, to which objects and how often.
 * ContactLog turns each callback into a line of text, and the tests compare whole lists, so an
 * extra, missing or misplaced callback fails just as a wrong name does. Scenes come from
 * PhysicsFixture, whose Steps advances one fixed step per frame; Gate adds a ready-made drive
 * through a trigger. Distances follow from the step count: at 5 m/s a step covers 0.1 m.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

// Attach one to each side of a pair to see both views; every line names the other collider, not
// the object that holds the log.
class ContactLog : public Component {
public:
    std::vector<std::string> lines;
    void OnTriggerEnter(Collider& other) override { lines.push_back("enter " + other.name()); }
    void OnTriggerExit(Collider& other) override { lines.push_back("exit " + other.name()); }
    void OnCollisionEnter(const Collision& c) override {
        lines.push_back("hit " + c.collider->name());
        lastRelative = c.relativeVelocity;
    }
    // Holds the velocity from the latest collision only; triggers leave it alone.
    Vector3 lastRelative{0.0f};
};

// A box sliding at 5 m/s through a trigger 1 m deep, without gravity.
struct Gate {
    PhysicsFixture f;
    ContactLog* gateLog = nullptr;
    ContactLog* carLog = nullptr;
    Rigidbody* car = nullptr;
    Gate() {
        // The gate fills z 4.5 to 5.5. The car is a 1 m cube, so they overlap while its centre is
        // between z 4 and 6.
        GameObject* gate = f.StaticBox("Gate", Vector3(0.0f, 0.0f, 5.0f), Vector3(4.0f, 4.0f, 1.0f));
        gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
        gateLog = gate->AddComponent<ContactLog>();
        car = f.DynamicBox("Car", Vector3(0.0f));
        car->SetUseGravity(false);
        carLog = car->gameObject().AddComponent<ContactLog>();
        // This step runs with the car at rest, so the tests can count their travel from z = 0.
        f.Steps(1);
        car->SetVelocity(Vector3(0.0f, 0.0f, 5.0f));
    }
};

TEST(Contacts, TriggerEnterAndExitOncePerPairOnBothSides) {
    Gate g;
    // The overlap lasts 2 m, about 20 steps, yet each side may log only one enter and one exit.
    g.f.Steps(100);  // 10 m: in and out again
    EXPECT_EQ(g.gateLog->lines, (std::vector<std::string>{"enter Car", "exit Car"}));
    EXPECT_EQ(g.carLog->lines, (std::vector<std::string>{"enter Gate", "exit Gate"}));
}

TEST(Contacts, DeactivatingInsideATriggerEndsThePairWithoutAnExit) {
    Gate g;
    g.f.Steps(50);  // inside the gate
    ASSERT_EQ(g.gateLog->lines, (std::vector<std::string>{"enter Car"}));
    g.car->gameObject().SetActive(false);
    g.f.Steps(5);
    // The car comes back near z 5. Even at full speed the next two steps move it 0.2 m, well short
    // of leaving at z 6, so a second enter cannot come from driving out and in.
    g.car->gameObject().SetActive(true);
    g.f.Steps(2);
    // Back in the world and still inside: a fresh pair.
    EXPECT_EQ(g.gateLog->lines, (std::vector<std::string>{"enter Car", "enter Car"}));
}

TEST(Contacts, TriggerOnAChildOfABodyReportsToTheBodysObjectToo) {
    PhysicsFixture f;
    GameObject* wall = f.StaticBox("Wall", Vector3(0.0f, 0.0f, 4.0f));
    auto* wallLog = wall->AddComponent<ContactLog>();
    Rigidbody* car = f.DynamicBox("Car", Vector3(0.0f));
    car->SetUseGravity(false);
    auto* carLog = car->gameObject().AddComponent<ContactLog>();
    GameObject* zone = f.scene().Create("View Zone", &car->transform());
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    zone->transform().SetLocalPosition(Vector3(0.0f, 0.0f, 2.0f));
    f.Steps(5);
    EXPECT_TRUE(carLog->lines.empty());  // its own body does not count
    car->SetVelocity(Vector3(0.0f, 0.0f, 5.0f));
    // Twenty steps move the car 2 m, which puts the zone's centre on the wall at z 4. The hull's
    // front is then at 2.5, still 1 m from the wall's face, so no "hit" line can mix in.
    f.Steps(20);
    EXPECT_EQ(carLog->lines, (std::vector<std::string>{"enter Wall"}));
    // The wall is told of the child that carries the trigger, while the car's log above gets the
    // event through its body.
    EXPECT_EQ(wallLog->lines, (std::vector<std::string>{"enter View Zone"}));
}

TEST(Contacts, CollisionEnterOncePerPairWhileTouching) {
    PhysicsFixture f;
    GameObject* ground = f.Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    Rigidbody* box = f.DynamicBox("Box", Vector3(0.0f, 2.0f, 0.0f));
    auto* boxLog = box->gameObject().AddComponent<ContactLog>();
    f.Steps(150);  // lands and rests
    EXPECT_EQ(boxLog->lines, (std::vector<std::string>{"hit Ground"}));
    EXPECT_EQ(groundLog->lines, (std::vector<std::string>{"hit Box"}));
    // The box's underside falls 1.5 m, which at Earth's gravity gives about 5.4 m/s. The sign is
    // positive because the velocity is that of the other side relative to the box.
    EXPECT_GT(boxLog->lastRelative.y, 3.0f);  // the ground came up at it
}

TEST(Contacts, IgnoredLayersPassThroughEachOther) {
    PhysicsFixture f;
    f.Ground();
    int ghosts = LayerMask::DefineLayer("Ghosts");
    Rigidbody* box = f.DynamicBox("Box", Vector3(0.0f, 1.0f, 0.0f));
    box->gameObject().SetLayer(ghosts);
    // Layer 0 is where the ground stays, since Ground sets no layer.
    f.scene().System<PhysicsWorld>().IgnoreLayerCollision(0, ghosts);
    f.Steps(50);
    // A box held by the slab would rest with its centre at y 0.5; below -1 it has passed the
    // slab's underside.
    EXPECT_LT(box->transform().position().y, -1.0f);
}

}  // namespace
