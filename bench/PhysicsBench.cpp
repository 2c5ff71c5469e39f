// The physics layer's overhead: one fixed step of 30 cars on four wheels at full throttle with
// 200 sensor rays, through our components (BM_PhysicsStep) and written straight against Bullet
// (BM_BareBulletStep). Both sides do the same work: the same bodies on the same ground box, the
// same ray path (the broadphase walk with the exact box test), the same drive model (the drive
// model's per-step work and the wheel model, step for step), cars cruising on the ground for
// the whole run and sensors that all hit it, over a fixed number of steps. Each reports its
// counters per step; the bench runner takes the time ratio only when they agree.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchSetup.h"
#include "engine/app/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RayBox.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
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
constexpr float kSensorPitch = 10.0f;  // degrees down: each sensor meets the ground ahead
constexpr float kCruise = 20.0f;       // mph: 2,000 steps cover 360 m of the 2,000 m ground
constexpr float kStartZ = -800.0f;
constexpr float kDt = 0.02f;
// Both benchmarks run exactly this many iterations, so their cars cover the same stretch of ground
// and their per-step counters can be compared.
constexpr int kSteps = 2000;
constexpr int kSettleSteps = 50;
constexpr int kGears = game::CarController::NoOfGears;

// Where the i-th extra ray goes: fanned out ahead of car i % 30, like a racer's sensors.
void ExtraRay(int i, const engine::Vector3& carPos, const engine::Vector3& fwd, engine::Vector3& from,
              engine::Vector3& dir) {
    // Both divisions are in integers: i / 30 runs from 0 to 6 and 200 / 30 is 6, so a car's rays
    // stand 20 degrees apart from -60 to 60. Ray 95 belongs to car 5 and has i / 30 = 3, which is
    // straight ahead. The last round is short: cars 0 to 19 get seven rays, cars 20 to 29 get six.
    float angle = -60.0f + 120.0f * float(i / kCars) / float(kExtraRays / kCars);
    engine::Vector3 level = engine::Quat::AngleAxis(angle, engine::Vec3::up) * fwd;
    engine::Vector3 side = glm::normalize(glm::cross(engine::Vec3::up, level));
    // A positive turn about up x level tips the ray downwards. Over 8 m it drops about 1.39 m, so
    // it reaches the ground only while it starts lower than that above it.
    dir = engine::Quat::AngleAxis(kSensorPitch, side) * level;
    from = carPos + engine::Vector3(0.0f, 0.3f, 0.0f) + fwd * 2.2f;
}

// Works on its own copy of the template, so the lowered top speed stays inside this benchmark.
// Both sides take their car from here, so a change to it reaches both.
game::CarSettings Settings() {
    game::CarSettings s = game::CarTemplates::Default().Get("player");
    s.m_Topspeed = kCruise;
    return s;
}

// Cars stand in one row, 4 m apart, from x = -60 to x = 56, at the height where the springs are
// expected to hold them.
engine::Vector3 StartOf(int car, const game::CarSettings& s) {
    return engine::Vector3(-60.0f + 4.0f * float(car), game::CarBuilder::RestHeight(s), kStartZ);
}

// The counters both sides report, per step.
struct Tally {
    long rayHits = 0;
    long wheelContacts = 0;
    double metres = 0.0;  // all cars together
    long smoke = 0;       // tyre smoke puffs: steps a wheel slipped past the limit
    long allocations = 0;
    // Needs at least one step, since it divides by the count. At 20 mph (8.94 m/s) a car should
    // show about 0.179 metres per step.
    void Report(benchmark::State& state, long steps) const {
        const double perStep = 1.0 / double(steps);
        state.counters["rayHitsPerStep"] = double(rayHits) * perStep;
        state.counters["wheelContactsPerStep"] = double(wheelContacts) * perStep;
        state.counters["metresPerCarStep"] = metres * perStep / kCars;
        state.counters["smokePerStep"] = double(smoke) * perStep;
        state.counters["allocsPerStep"] = double(allocations) * perStep;
    }
};

// Holds the pedal down for one car. The pointer is not owned and not checked, so it has to be set
// before the first fixed step; BM_PhysicsStep does so right after adding the component.
class FullThrottle : public engine::Component {
public:
    void FixedUpdate() override { car->Move(0.0f, 1.0f, 1.0f, 0.0f); }
    game::CarController* car = nullptr;
};

// 200 sensor rays each fixed step.
class Sensors : public engine::Component {
public:
    // Indexes the first kCars entries of `cars` without a check, so every car must be registered
    // before a step runs. The hits add up from the very first step, settling included, which is
    // why the benchmark sets them to zero before it measures.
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
    engine::Application app(bench::BenchSetup::Headless());
    engine::Scene& scene = engine::SceneManager::CreateEmptyScene("Physics Bench");
    engine::GameObject* ground = scene.Create("Ground");
    // The box is 1 m thick, so its centre at -0.5 puts the surface at y = 0, as on the Bullet
    // side.
    ground->transform().SetPosition(engine::Vector3(0.0f, -0.5f, 0.0f));
    ground->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(2000.0f, 1.0f, 2000.0f));
    const game::CarSettings settings = Settings();
    auto* sensors = scene.Create("Sensors")->AddComponent<Sensors>();
    std::vector<engine::WheelCollider*> wheels;
    for (int i = 0; i < kCars; ++i) {
        engine::GameObject* car = game::CarBuilder::Build(scene, settings, "Car", StartOf(i, settings));
        car->AddComponent<FullThrottle>()->car = car->GetComponent<game::CarController>();
        sensors->cars.push_back(&car->transform());
        for (auto* w : car->GetComponentsInChildren<engine::WheelCollider>()) wheels.push_back(w);
    }
    // Whole frames here, not bare fixed steps: springs find their rest and the cars gather speed
    // before anything is counted.
    for (int i = 0; i < kSettleSteps; ++i) app.RunFrame(kDt);  // settled and rolling
    Tally tally;
    std::vector<engine::Vector3> start;
    for (auto* t : sensors->cars) start.push_back(t->position());
    sensors->hits = 0;
    // The emitters count from their creation, so the puffs of the settling frames are noted here
    // and taken off the total at the end.
    long smokeBefore = 0;  // summed over all wheels below
    for (auto* fx : scene.FindAll<game::WheelEffects>()) smokeBefore += fx->smokeEmitted();
    long steps = 0;
    // Read after the lists above are filled, so their growth is not charged to the steps.
    const long allocationsBefore = bench::AllocationCounter::Total();
    // One fixed step as the frame loop runs it: every FixedUpdate (the drive model, the sensors),
    // then the physics world's step and its callbacks. The per-frame Update and LateUpdate passes
    // (wheel models, cameras) are not part of a physics step.
    for (auto _ : state) {
        engine::Time::BeginFrame(kDt);
        while (engine::Time::BeginFixedStep()) {
            scene.RunFixedStep();
            engine::Time::EndFixedStep();
            ++steps;
        }
        // Sampled once per iteration but divided by the number of fixed steps, so the figure holds
        // because one iteration of 0.02 s makes one step. With all wheels down it adds 120.
        for (auto* w : wheels) tally.wheelContacts += w->isGrounded() ? 1 : 0;
    }
    // Taken before the searches and sums below, so that what the report itself allocates stays out
    // of the figure.
    tally.allocations = bench::AllocationCounter::Total() - allocationsBefore;
    tally.rayHits = sensors->hits;
    for (auto* fx : scene.FindAll<game::WheelEffects>()) tally.smoke += fx->smokeEmitted();
    tally.smoke -= smokeBefore;
    // Straight-line distance from start to end, not path length; the two agree here because the
    // cars are not steered.
    for (size_t i = 0; i < start.size(); ++i) tally.metres += glm::length(sensors->cars[i]->position() - start[i]);
    tally.Report(state, steps);
    engine::SceneManager::UnloadActiveScene();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);

// --- the same work, straight on Bullet ---

// The nearest hit along a ray, walking the broadphase as Bullet's own ray test does, boxes met
// by the exact test, other shapes by Bullet's single-object test.
struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
};

// Bullet's tree walk calls process() for each object whose bounds the ray may cross, and the
// nearest hit gathers in the shared result. The result is held by reference, so it must outlive
// the walk, and its two ray ends must differ because the direction is normalised.
class RayWalk : public btBroadphaseRayCallback {
public:
    RayWalk(ClosestHit& result, const btCollisionObject* skip) : result_(result), skip_(skip) {
        from_.setIdentity();
        from_.setOrigin(result.m_rayFromWorld);
        to_.setIdentity();
        to_.setOrigin(result.m_rayToWorld);
        btVector3 dir = (result.m_rayToWorld - result.m_rayFromWorld).normalized();
        for (int i = 0; i < 3; ++i) {
            // The tree's box test multiplies by these inverses, so a zero component becomes a huge
            // number instead of a division by zero. A ray straight down gives (huge, -1, huge),
            // with only the y sign set.
            m_rayDirectionInverse[i] = dir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0;
        }
        // The ray's length along its unit direction, 8 for a sensor; the walk ignores bounds that
        // begin beyond it.
        m_lambda_max = dir.dot(result.m_rayToWorld - result.m_rayFromWorld);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        // A hit at fraction 0 cannot be beaten, so the remaining objects need no test.
        if (result_.m_closestHitFraction == btScalar(0.0)) return false;
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == skip_) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        // The ground takes this branch; the cars are compound shapes and go to Bullet's own test
        // below.
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btScalar f;
            btVector3 n;
            if (engine::RayBox::Enter(object->getWorldTransform(),
                                      static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(),
                                      result_.m_rayFromWorld, result_.m_rayToWorld, f, n) &&
                f < result_.m_closestHitFraction) {
                // The fraction starts at 1 and shrinks with each nearer hit, so later objects must
                // beat it. The object has to be set along with it, because hasHit() looks at that
                // pointer.
                result_.m_closestHitFraction = f;
                result_.m_collisionObject = object;
                result_.m_hitNormalWorld = n;
                result_.m_hitPointWorld = result_.m_rayFromWorld.lerp(result_.m_rayToWorld, f);
            }
        } else {
            btCollisionWorld::rayTestSingle(from_, to_, const_cast<btCollisionObject*>(object), shape,
                                            object->getWorldTransform(), result_);
        }
        return true;
    }

private:
    ClosestHit& result_;
    const btCollisionObject* skip_;
    btTransform from_, to_;
};

// Expects a fresh `hit` built from the same two points: the walk takes its ray from there, and a
// fraction left from an earlier cast would hide farther hits. A null `skip` leaves no object out.
bool CastRay(btDynamicsWorld& world, const btVector3& from, const btVector3& to, const btCollisionObject* skip,
             ClosestHit& hit) {
    // Selects the GJK ray cast for convex shapes that rayTestSingle meets, including the children
    // of a compound. Boxes tested directly do not use it.
    hit.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    RayWalk walk(hit, skip);
    world.getBroadphase()->rayTest(from, to, walk, btVector3(0, 0, 0), btVector3(0, 0, 0));
    return hit.hasHit();
}

// One wheel of the wheel model, straight on Bullet.
struct BareWheel {
    btVector3 mount;  // in the car's root frame
    float angularVelocity = 0, lastCompression = 0, forwardSlip = 0, sidewaysSlip = 0;
    bool wasGrounded = false, grounded = false, solving = false;
    // Offset of the tyre's force point from the centre of mass, and the contact's axes. A zero
    // normal means the wheel is off the ground; the steering help reads it on the next step, so it
    // must be cleared when contact is lost.
    btVector3 relApp, fwd, side, normal{0, 0, 0};
    // The limits are impulses (force times step), not forces. `coupling` is how much slip speed
    // one unit of forward tyre impulse removes.
    float massF = 0, massS = 0, limitF = 0, limitS = 0, coupling = 0, inertia = 0, load = 0, brakeLimit = 0;
    // The impulses given so far in this step, kept so that each round can correct the sum instead
    // of only adding to it.
    float tyreAcc = 0, sideAcc = 0, brakeAcc = 0, motorTorque = 0, brakeTorque = 0;
};

// The compound points at the box and the body at the compound. Members are destroyed in reverse
// order, so the body goes first and the box last; keep this order.
struct BareCar {
    std::unique_ptr<btBoxShape> box;
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> body;
    BareWheel wheels[4];
    float currentTorque = 0, oldRotation = 0, gearFactor = 0, revs = 0;
    int gear = 0;
    long smoke = 0;
    bool rollingForwards = false;
};

// The mass a push along `dir` at offset `rel` has to move, turning included. Through the centre of
// a 1,000 kg body it is 1,000; if the turning term adds another 0.001 to the inverse, it falls to
// 500. A body that cannot move gives 0, which callers must not divide by.
float EffectiveMass(const btRigidBody& b, const btVector3& rel, const btVector3& dir) {
    btVector3 rxd = rel.cross(dir);
    float k = b.getInvMass() + rxd.dot(b.getInvInertiaTensorWorld() * rxd);
    return k > 1e-12f ? 1.0f / k : 0.0f;
}

// Bullet multiplies the velocity by (1 - damping)^dt each step, while the drag here means a factor
// of 1 / (1 + drag * dt). Solving for damping gives the power of 1 / dt. A drag of 0.5 means
// 0.9901 per step; to the 50th power that is 0.608, so the damping is 0.392.
float ToBulletDamping(float drag) {
    if (drag <= 0.0f) return 0.0f;
    float perStep = 1.0f / (1.0f + drag * kDt);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / kDt), 0.0f, 1.0f);
}

void BM_BareBulletStep(benchmark::State& state) {
    const game::CarSettings s = Settings();
    const game::WheelSettings& ws = s.wheel;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bounds are refreshed for active objects only, which spares the still ground. The cars are
    // kept active below, so theirs stay current for the rays.
    world.setForceUpdateAllAabbs(false);

    btBoxShape groundShape(btVector3(1000.0f, 0.5f, 1000.0f));
    btCollisionObject ground;
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(&ground);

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
        // A Bullet body's origin is its centre of mass, so the box is shifted back by `com` and
        // the body is placed forward by it. Code that needs the car's root takes the turned offset
        // off again.
        c.shape->addChildShape(btTransform(btQuaternion::getIdentity(), centre - com), c.box.get());
        btVector3 inertia;
        c.shape->calculateLocalInertia(s.mass, inertia);
        c.body = std::make_unique<btRigidBody>(s.mass, nullptr, c.shape.get(), inertia);
        engine::Vector3 at = StartOf(i, s);
        c.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z) + com));
        c.body->setDamping(ToBulletDamping(s.drag), ToBulletDamping(s.angularDrag));
        // A sleeping car would drop out of the step and make this side's work smaller.
        c.body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(c.body.get());
        for (int w = 0; w < 4; ++w) c.wheels[w].mount = mounts[w];
        // A traction control of 1 starts from no torque and builds it up step by step; 0 starts at
        // full torque and leaves it there.
        c.currentTorque = s.m_FullTorqueOverAllWheels - s.m_TractionControl * s.m_FullTorqueOverAllWheels;
    }

    // From the mount to the bottom of the wheel with the suspension fully extended.
    const float reach = ws.suspensionDistance + ws.radius;
    // Half m r squared, the inertia of a solid disc. The floor keeps the divisions below finite
    // for a very light wheel.
    const float wheelInertia = std::max(0.01f, 0.5f * ws.mass * ws.radius * ws.radius);
    const float damping = 0.25f;  // the wheel collider's spin damping, which the cars keep
    const float mph = game::CarController::kMphPerMetrePerSecond;
    Tally tally;
    auto pointVelocity = [](const btRigidBody& b, const BareWheel& k) { return b.getVelocityInLocalPoint(k.relApp); };
    auto push = [](btRigidBody& b, const BareWheel& k, const btVector3& impulse) { b.applyImpulse(impulse, k.relApp); };

    // One fixed step in a set order: the drive model reads the slip and normals of the step
    // before, the sensors and wheels cast from the poses that step left, and Bullet moves the
    // bodies last. With `counting` false the same work is done but hits and contacts are not
    // tallied.
    auto step = [&](bool counting) {
        // The drive model of each car, then the sensors.
        for (BareCar& c : cars) {
            btRigidBody& b = *c.body;
            const btMatrix3x3& basis = b.getWorldTransform().getBasis();
            // Steering help: the velocity turns with the car while all four wheels are down.
            bool allDown = true;
            for (const BareWheel& k : c.wheels) allDown = allDown && !k.normal.isZero();
            if (allDown) {
                btVector3 f = basis.getColumn(2);
                float heading = std::atan2(f.x(), f.z()) * 57.29578f;
                // Heading jumps from 179 to -179 degrees when a car turns through the back, and it
                // can be stale after a spell off the ground. Such a leap would swing the velocity
                // round, so only changes under 10 degrees are followed; the new heading is stored
                // either way.
                if (std::fabs(c.oldRotation - heading) < 10.0f) {
                    float turn = (heading - c.oldRotation) * s.m_SteerHelper;
                    b.setLinearVelocity(
                        quatRotate(btQuaternion(btVector3(0, 1, 0), turn / 57.29578f), b.getLinearVelocity()));
                }
                c.oldRotation = heading;
            }
            // Four-wheel drive at full throttle; the brakes follow the (released) pedal whether
            // the car rolls forwards or creeps; the top speed held.
            const btVector3 velocity = b.getLinearVelocity();
            const btVector3 forward = basis.getColumn(2);
            float speed = velocity.length() * mph;
            // A standing car has no direction of travel, so its angle is taken as 0 instead of
            // dividing by zero. The clamp keeps rounding from passing acos a value outside -1 to
            // 1, which would give NaN.
            float denom = std::sqrt(forward.length2() * velocity.length2());
            float angle = denom < 1e-15f ? 0.0f : std::acos(std::clamp(forward.dot(velocity) / denom, -1.0f, 1.0f));
            c.rollingForwards = speed > 5.0f && angle * 57.29578f < 50.0f;
            for (BareWheel& k : c.wheels) {
                k.motorTorque = c.currentTorque / 4.0f * 2.0f;
                k.brakeTorque = s.m_BrakeTorque * 0.0f;
            }
            if (speed > s.m_Topspeed) b.setLinearVelocity(velocity.normalized() * (s.m_Topspeed / mph));
            // Revs through the gears, as the engine sound reads them.
            const float band = 1.0f / float(kGears);
            const float f = std::fabs(b.getLinearVelocity().length() * mph / s.m_Topspeed);
            // At most one gear down and one up per step. With four gears, say, a band is 0.25: in
            // gear 1 at f = 0.6 the car shifts to gear 2, whose band is 0.5 to 0.75, and the
            // target is 0.4. The factor then closes a tenth of the gap each step.
            if (c.gear > 0 && f < band * float(c.gear)) --c.gear;
            if (f > band * float(c.gear + 1) && c.gear < kGears - 1) ++c.gear;
            const float lo = band * float(c.gear), hi = band * float(c.gear + 1);
            const float target = hi > lo ? std::clamp((f - lo) / (hi - lo), 0.0f, 1.0f) : 0.0f;
            c.gearFactor += (target - c.gearFactor) * kDt * 5.0f;
            const float g = float(c.gear) / float(kGears);
            const float revsMin = (1.0f - (1.0f - g) * (1.0f - g));
            c.revs = (1.0f - c.gearFactor) * revsMin + c.gearFactor * 1.0f;
            // Tyre smoke where a wheel slips (counted, as the game emits it).
            for (const BareWheel& k : c.wheels)
                if (std::fabs(k.forwardSlip) >= s.m_SlipLimit || std::fabs(k.sidewaysSlip) >= s.m_SlipLimit) ++c.smoke;
            b.applyCentralForce(-basis.getColumn(1) * s.m_Downforce * b.getLinearVelocity().length());
            // Traction control on the wheels' slip of the last step.
            for (const BareWheel& k : c.wheels) {
                // Each wheel votes: a spinning one takes torque away, any other gives it back, so
                // two of each cancel out below the cap. Torque that has dipped under zero is
                // raised again even while the wheel slips.
                if (k.forwardSlip >= s.m_SlipLimit && c.currentTorque >= 0.0f)
                    c.currentTorque -= 10.0f * s.m_TractionControl;
                else
                    c.currentTorque = std::min(c.currentTorque + 10.0f * s.m_TractionControl, s.m_FullTorqueOverAllWheels);
            }
        }
        for (int i = 0; i < kExtraRays; ++i) {
            const btTransform& t = cars[size_t(i % kCars)].body->getWorldTransform();
            // The drawn car's root, not the centre of mass, so that the ray starts where the
            // component side starts it.
            btVector3 p = t.getOrigin() - t.getBasis() * com;
            btVector3 f = t.getBasis().getColumn(2);
            engine::Vector3 from, dir;
            ExtraRay(i, engine::Vector3(p.x(), p.y(), p.z()), engine::Vector3(f.x(), f.y(), f.z()), from, dir);
            btVector3 a(from.x, from.y, from.z), e = a + btVector3(dir.x, dir.y, dir.z) * kSensorLength;
            ClosestHit ray(a, e);
            // The cast stands before `counting` in the test, so it also runs while settling.
            if (CastRay(world, a, e, nullptr, ray) && counting) ++tally.rayHits;
        }
        // The wheel model: rays and springs, then the tyre impulses shared out over up to four
        // rounds across all wheels, then spin and slip.
        for (BareCar& c : cars) {
            btRigidBody& b = *c.body;
            const btTransform& t = b.getWorldTransform();
            const btVector3 up = t.getBasis().getColumn(1);
            const btVector3 heading = t.getBasis().getColumn(2);
            const btVector3 root = t.getOrigin() - t.getBasis() * com;
            for (BareWheel& k : c.wheels) {
                k.solving = false;
                btVector3 mount = root + t.getBasis() * k.mount;
                // The ray starts one radius above the mount, so ground that has pushed up past the
                // mount is still found. The car's own body is skipped, as the ray may begin inside
                // it.
                btVector3 from = mount + up * ws.radius, to = from - up * (reach + ws.radius);
                ClosestHit ray(from, to);
                if (!CastRay(world, from, to, &b, ray)) {
                    k.grounded = k.wasGrounded = false;
                    k.forwardSlip = k.sidewaysSlip = 0.0f;
                    k.normal.setZero();
                    // In the air nothing resists the motor but the spin damping, so the speed is
                    // capped. Slip and normal are cleared above, or the next drive model would act
                    // on a contact that is gone.
                    float w = k.angularVelocity + k.motorTorque / wheelInertia * kDt;
                    w -= w * std::min(1.0f, damping * kDt / wheelInertia);
                    k.angularVelocity = std::clamp(w, -400.0f, 400.0f);
                    continue;
                }
                k.grounded = true;
                // With a suspension of 0.2 and a radius of 0.3, reach is 0.5 and the ray 0.8 long.
                // A hit at fraction 0.9 lies 0.72 down the ray, 0.42 below the mount, which leaves
                // a compression of 0.08.
                float fromMount = ray.m_closestHitFraction * (reach + ws.radius) - ws.radius;
                float compression = reach - fromMount;
                // On landing the stored compression is old, and the difference would make the
                // damper kick; the first step of contact counts as no movement.
                float speed = k.wasGrounded ? (compression - k.lastCompression) / kDt : 0.0f;
                k.lastCompression = compression;
                k.wasGrounded = true;
                // A fast rebound can make the sum negative, but the ground cannot pull, so the
                // load stops at zero.
                k.load = std::max(0.0f, ws.spring * compression + ws.damper * speed);
                k.relApp = ray.m_hitPointWorld + up * ws.forceAppPointDistance - b.getCenterOfMassPosition();
                // Given as an impulse at once, not as a force for later, so the velocities read in
                // the tyre rounds already include the springs.
                push(b, k, up * (k.load * kDt));
                btVector3 n = ray.m_hitNormalWorld.normalized();
                k.fwd = (heading - n * heading.dot(n)).normalized();
                k.side = n.cross(k.fwd);
                k.normal = n;
                k.massF = EffectiveMass(b, k.relApp, k.fwd);
                k.massS = EffectiveMass(b, k.relApp, k.side);
                const auto& ff = ws.forwardFriction;
                const auto& sf = ws.sidewaysFriction;
                float prevFwd = std::fabs(k.forwardSlip), prevSide = std::fabs(k.sidewaysSlip);
                // Up to the peak slip the full peak grip is allowed, since the rounds below find
                // how much is needed; past the peak the curve lowers it. A wheel spinning past its
                // peak also loses side grip, down to the asymptote.
                float fwdMu = ff.Evaluate(std::max(prevFwd, ff.extremumSlip)) * ff.stiffness;
                float sideMu = sf.Evaluate(std::max(prevSide, sf.extremumSlip)) * sf.stiffness;
                if (prevFwd > ff.extremumSlip) sideMu = std::min(sideMu, sf.asymptoteValue * sf.stiffness);
                k.limitF = fwdMu * k.load * kDt;
                k.limitS = sideMu * k.load * kDt;
                k.inertia = wheelInertia;
                // A tyre impulse slows the wheel's surface by r * r / inertia and speeds up the
                // car by 1 / mass. With 0.09 / 0.9 and 1,000 kg that is 0.1 + 0.001, so a slip of
                // 0.101 m/s needs an impulse of 1.
                k.coupling = ws.radius * ws.radius / wheelInertia + (k.massF > 0.0f ? 1.0f / k.massF : 0.0f);
                k.brakeLimit = std::min(k.brakeTorque, 1e30f) * kDt;
                k.angularVelocity += k.motorTorque / wheelInertia * kDt;
                k.tyreAcc = k.sideAcc = k.brakeAcc = 0.0f;
                k.solving = true;
            }
        }
        // Each push changes what the car's other wheels see, so one pass is not enough. Later
        // rounds correct the earlier ones until the changes of all 120 wheels together fall below
        // 0.12.
        for (int round = 0; round < 4; ++round) {
            float change = 0.0f;
            for (BareCar& c : cars)
                for (BareWheel& k : c.wheels) {
                    if (!k.solving) continue;
                    btVector3 v = pointVelocity(*c.body, k);
                    if (k.brakeLimit > 0.0f) {
                        // Aims at the impulse that would stop the wheel, bounded by what the brake
                        // can give in one step, so it does not drive the wheel backwards.
                        float bk = std::clamp(k.brakeAcc - k.angularVelocity * k.inertia, -k.brakeLimit, k.brakeLimit);
                        k.angularVelocity += (bk - k.brakeAcc) / k.inertia;
                        k.brakeAcc = bk;
                    }
                    // The running total is clamped, not the increment: with a limit of 10 and 8
                    // given, a wish for 5 more adds 2, and a later round may still take some back.
                    // The wheel receives the opposite of what the car gets.
                    float tq = std::clamp(k.tyreAcc + (k.angularVelocity * ws.radius - v.dot(k.fwd)) / k.coupling,
                                          -k.limitF, k.limitF);
                    float dj = tq - k.tyreAcc;
                    k.tyreAcc = tq;
                    k.angularVelocity -= dj * ws.radius / k.inertia;
                    float sd = std::clamp(k.sideAcc - v.dot(k.side) * k.massS, -k.limitS, k.limitS);
                    float ds = sd - k.sideAcc;
                    k.sideAcc = sd;
                    push(*c.body, k, k.fwd * dj + k.side * ds);
                    change += std::fabs(dj) + std::fabs(ds);
                }
            if (change < 1e-3f * float(kCars * 4)) break;
        }
        for (BareCar& c : cars)
            for (BareWheel& k : c.wheels) {
                if (!k.solving) continue;
                float w = k.angularVelocity;
                w -= w * std::min(1.0f, damping * kDt / k.inertia);
                k.angularVelocity = w;
                btVector3 after = pointVelocity(*c.body, k);
                float rolling = after.dot(k.fwd);
                // The divisor is at least 1 m/s, so slip stays finite near standstill. A wheel
                // surface at 10 m/s over ground passing at 8 gives a slip of 0.25.
                float floor = std::max(std::fabs(rolling), 1.0f);
                k.forwardSlip = (w * ws.radius - rolling) / floor;
                k.sidewaysSlip = std::atan(after.dot(k.side) / floor);
                if (counting) ++tally.wheelContacts;
            }
        // With zero substeps Bullet advances by exactly kDt, without its own clock or
        // interpolation. The downforce gathered above is applied here and then cleared.
        world.stepSimulation(kDt, 0);
    };
    for (int i = 0; i < kSettleSteps; ++i) step(false);
    for (BareCar& c : cars) c.smoke = 0;
    std::vector<btVector3> start;
    for (BareCar& c : cars) start.push_back(c.body->getCenterOfMassPosition());
    long steps = 0;
    const long allocationsBefore = bench::AllocationCounter::Total();
    for (auto _ : state) {
        step(true);
        ++steps;
    }
    tally.allocations = bench::AllocationCounter::Total() - allocationsBefore;
    for (size_t i = 0; i < cars.size(); ++i)
        tally.metres += (cars[i].body->getCenterOfMassPosition() - start[i]).length();
    tally.Report(state, steps);
    // The cars and the ground were declared after the world and are destroyed before it, so they
    // must leave it first, or its destructor would reach into freed objects.
    for (BareCar& c : cars) world.removeRigidBody(c.body.get());
    world.removeCollisionObject(&ground);
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);

}  // namespace
