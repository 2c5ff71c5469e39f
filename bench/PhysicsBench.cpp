// The physics layer's overhead: one fixed step of 30 cars on four wheel colliders at full
// throttle plus 200 sensor rays, through our components (BM_PhysicsStep) and written straight
// against Bullet with the same bodies, wheel rays and extra rays (BM_BareBulletStep).
// Run them side by side: the ratio of the two is what our layer costs.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/vehicles/CarBuilder.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/CarTemplates.h"
#include "game/vehicles/WheelEffects.h"

namespace {

constexpr int kCars = 30;
constexpr int kExtraRays = 200;
constexpr float kSensorLength = 8.0f;
constexpr float kCruise = 20.0f;  // mph, keeps the cars on the ground for the whole run
constexpr float kStartZ = -800.0f;

// Where the i-th extra ray goes: fanned out ahead of car i % 30, like a racer's sensors.
void ExtraRay(int i, const engine::Vector3& carPos, const engine::Vector3& fwd, engine::Vector3& from,
              engine::Vector3& dir) {
    float angle = -60.0f + 120.0f * float(i / kCars) / float(kExtraRays / kCars);
    dir = engine::Quat::AngleAxis(angle, engine::Vec3::up) * fwd;
    from = carPos + engine::Vector3(0.0f, 0.3f, 0.0f) + fwd * 2.2f;
}

class FullThrottle : public engine::Component {
public:
    void FixedUpdate() override { car->Move(0.0f, 1.0f, 1.0f, 0.0f); }
    game::CarController* car = nullptr;
};

// 200 sensor rays each fixed step.
class Sensors : public engine::Component {
public:
    void FixedUpdate() override {
        engine::RaycastHit hit;
        for (int i = 0; i < kExtraRays; ++i) {
            engine::Transform& car = *cars[size_t(i % kCars)];
            engine::Vector3 from, dir;
            ExtraRay(i, car.position(), car.forward(), from, dir);
            hits += engine::Physics::Raycast(from, dir, hit, kSensorLength) ? 1 : 0;
        }
    }
    std::vector<engine::Transform*> cars;
    long hits = 0;
};

void BM_PhysicsStep(benchmark::State& state) {
    engine::LaunchOptions options;
    options.headless = true;
    options.dataDir = "/tmp/carchase-bench";
    engine::Application app(options);
    engine::Scene& scene = engine::SceneManager::CreateEmptyScene("Physics Bench");
    engine::GameObject* ground = scene.Create("Ground");
    ground->transform().SetPosition(engine::Vector3(0.0f, -0.5f, 0.0f));
    ground->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(2000.0f, 1.0f, 2000.0f));
    game::CarSettings settings = game::CarTemplates::Default().Get("player");
    settings.m_Topspeed = kCruise;
    auto* sensors = scene.Create("Sensors")->AddComponent<Sensors>();
    for (int i = 0; i < kCars; ++i) {
        engine::Vector3 at(-60.0f + 4.0f * float(i), game::CarBuilder::RestHeight(settings), kStartZ);
        engine::GameObject* car = game::CarBuilder::Build(scene, settings, "Car", at);
        car->AddComponent<FullThrottle>()->car = car->GetComponent<game::CarController>();
        sensors->cars.push_back(&car->transform());
    }
    for (int i = 0; i < 50; ++i) app.RunFrame(0.02);  // settled and rolling
    // One fixed step as the frame loop runs it: every FixedUpdate (the drive model, the sensors),
    // then the physics world's step and its callbacks; and the end of the frame, which frees
    // whatever the step let go (skid trails). The per-frame Update and LateUpdate passes (wheel
    // models, cameras) are not part of a physics step.
    for (auto _ : state) {
        engine::Time::BeginFrame(0.02);
        while (engine::Time::BeginFixedStep()) {
            scene.RunFixedStep();
            engine::Time::EndFixedStep();
        }
        scene.RunEndOfFrame();
    }
    state.counters["rayHits"] = double(sensors->hits);
    long smoke = 0;
    for (auto* fx : scene.FindAll<game::WheelEffects>()) smoke += fx->smokeEmitted();
    state.counters["smoke"] = double(smoke);
    engine::SceneManager::UnloadActiveScene();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// --- the same work, straight on Bullet ---

struct BareCar {
    std::unique_ptr<btBoxShape> box;
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> body;
    float lastCompression[4] = {};
};

void BM_BareBulletStep(benchmark::State& state) {
    const game::CarSettings& s = game::CarTemplates::Default().Get("player");
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);

    // The ground as the physics layer builds static boxes: twelve triangles.
    btTriangleMesh groundMesh;
    {
        btVector3 h(1000.0f, 0.5f, 1000.0f), c[8];
        for (int i = 0; i < 8; ++i)
            c[i] = btVector3(i & 1 ? h.x() : -h.x(), i & 2 ? h.y() : -h.y(), i & 4 ? h.z() : -h.z());
        const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
        for (const auto& f : faces) {
            groundMesh.addTriangle(c[f[0]], c[f[1]], c[f[2]]);
            groundMesh.addTriangle(c[f[0]], c[f[2]], c[f[3]]);
        }
    }
    btBvhTriangleMeshShape groundShape(&groundMesh, true);
    btCollisionObject ground;
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(&ground);

    const float rest = game::CarBuilder::RestHeight(s);
    const btVector3 com(s.m_CentreOfMassOffset.x, s.m_CentreOfMassOffset.y, s.m_CentreOfMassOffset.z);
    const btVector3 mounts[4] = {{-s.halfTrack, s.mountHeight, s.frontAxle},
                                 {s.halfTrack, s.mountHeight, s.frontAxle},
                                 {-s.halfTrack, s.mountHeight, s.rearAxle},
                                 {s.halfTrack, s.mountHeight, s.rearAxle}};
    std::vector<BareCar> cars(kCars);
    for (int i = 0; i < kCars; ++i) {
        BareCar& c = cars[size_t(i)];
        c.box = std::make_unique<btBoxShape>(btVector3(s.bodySize.x, s.bodySize.y, s.bodySize.z) * 0.5f);
        c.shape = std::make_unique<btCompoundShape>(false, 1);
        btVector3 centre(s.bodyCenter.x, s.bodyCenter.y, s.bodyCenter.z);
        c.shape->addChildShape(btTransform(btQuaternion::getIdentity(), centre - com), c.box.get());
        btVector3 inertia;
        c.shape->calculateLocalInertia(s.mass, inertia);
        c.body = std::make_unique<btRigidBody>(s.mass, nullptr, c.shape.get(), inertia);
        c.body->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(-60.0f + 4.0f * float(i), rest, kStartZ) + com));
        c.body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(c.body.get());
    }

    const float dt = 0.02f;
    const float reach = s.wheel.suspensionDistance + s.wheel.radius;
    const float cruise = kCruise / 2.2369363f;
    long hits = 0;
    // Per wheel: the ray, the spring, then the tyre impulses shared out over four rounds with
    // accumulated limits, as a wheel model on Bullet has to.
    struct Contact {
        btVector3 rel, fwd, side;
        float massF, massS, limit, accF, accS;
        bool grounded;
    };
    auto effectiveMass = [](const btRigidBody& b, const btVector3& rel, const btVector3& dir) {
        btVector3 rxd = rel.cross(dir);
        return 1.0f / (b.getInvMass() + rxd.dot(b.getInvInertiaTensorWorld() * rxd));
    };
    auto step = [&]() {
        for (BareCar& c : cars) {
            btRigidBody& b = *c.body;
            const btTransform& t = b.getWorldTransform();
            btVector3 up = t.getBasis().getColumn(1);
            btVector3 fwd = t.getBasis().getColumn(2);
            btVector3 origin = t.getOrigin() - t.getBasis() * com;
            Contact contacts[4];
            for (int w = 0; w < 4; ++w) {
                Contact& k = contacts[w];
                k.grounded = false;
                btVector3 mount = origin + t.getBasis() * mounts[w];
                btVector3 from = mount + up * s.wheel.radius, to = mount - up * reach;
                struct : btCollisionWorld::ClosestRayResultCallback {
                    using ClosestRayResultCallback::ClosestRayResultCallback;
                    const btCollisionObject* self = nullptr;
                    bool needsCollision(btBroadphaseProxy* p) const override { return p->m_clientObject != self; }
                } ray(from, to);
                ray.self = &b;
                ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
                world.rayTest(from, to, ray);
                if (!ray.hasHit()) {
                    c.lastCompression[w] = 0.0f;
                    continue;
                }
                float compression = reach - (ray.m_closestHitFraction * (reach + s.wheel.radius) - s.wheel.radius);
                float load = std::max(
                    0.0f, s.wheel.spring * compression + s.wheel.damper * (compression - c.lastCompression[w]) / dt);
                c.lastCompression[w] = compression;
                k.rel = ray.m_hitPointWorld + up * s.wheel.forceAppPointDistance - b.getCenterOfMassPosition();
                b.applyImpulse(up * load * dt, k.rel);
                btVector3 n = ray.m_hitNormalWorld;
                k.fwd = (fwd - n * fwd.dot(n)).normalized();
                k.side = n.cross(k.fwd);
                k.massF = effectiveMass(b, k.rel, k.fwd);
                k.massS = effectiveMass(b, k.rel, k.side);
                k.limit = load * dt;
                k.accF = k.accS = 0.0f;
                k.grounded = true;
            }
            for (int round = 0; round < 4; ++round)
                for (Contact& k : contacts) {
                    if (!k.grounded) continue;
                    btVector3 v = b.getVelocityInLocalPoint(k.rel);
                    float f = std::clamp(k.accF + (cruise - v.dot(k.fwd)) * k.massF, -k.limit, k.limit);
                    float sd = std::clamp(k.accS - v.dot(k.side) * k.massS, -k.limit, k.limit);
                    b.applyImpulse(k.fwd * (f - k.accF) + k.side * (sd - k.accS), k.rel);
                    k.accF = f;
                    k.accS = sd;
                }
            b.applyCentralForce(-up * s.m_Downforce * b.getLinearVelocity().length());
        }
        for (int i = 0; i < kExtraRays; ++i) {
            const btTransform& t = cars[size_t(i % kCars)].body->getWorldTransform();
            btVector3 p = t.getOrigin() - t.getBasis() * com;
            btVector3 f = t.getBasis().getColumn(2);
            engine::Vector3 from, dir;
            ExtraRay(i, engine::Vector3(p.x(), p.y(), p.z()), engine::Vector3(f.x(), f.y(), f.z()), from, dir);
            btVector3 a(from.x, from.y, from.z), e = a + btVector3(dir.x, dir.y, dir.z) * kSensorLength;
            btCollisionWorld::ClosestRayResultCallback ray(a, e);
            ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            world.rayTest(a, e, ray);
            hits += ray.hasHit() ? 1 : 0;
        }
        world.stepSimulation(dt, 0);
    };
    for (int i = 0; i < 50; ++i) step();
    for (auto _ : state) step();
    state.counters["rayHits"] = double(hits);
    for (BareCar& c : cars) world.removeRigidBody(c.body.get());
    world.removeCollisionObject(&ground);
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace
