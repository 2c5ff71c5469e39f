#include "bench/PoseHash.h"

#include <functional>

#include "bench/PlayingGame.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace bench {

void PoseHash::Mix(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash_ ^= bytes[i];
        hash_ *= 1099511628211ull;  // FNV-1a's prime
    }
}

void PoseHash::AfterBulletStep(engine::PhysicsWorld& world) {
    ++steps_;
    // The count first: a body more or less is a different game even when the others match.
    const auto& list = world.Bodies();
    long inWorld = 0;
    for (engine::Rigidbody* b : list) inWorld += b->inWorld() ? 1 : 0;
    Mix(&inWorld, sizeof inWorld);
    for (engine::Rigidbody* b : list) {
        if (!b->inWorld()) continue;
        const btTransform& pose = b->bulletBody()->getWorldTransform();
        const btQuaternion q = pose.getRotation();
        const float values[7] = {float(pose.getOrigin().x()),
                                 float(pose.getOrigin().y()),
                                 float(pose.getOrigin().z()),
                                 float(q.x()),
                                 float(q.y()),
                                 float(q.z()),
                                 float(q.w())};
        Mix(values, sizeof values);
        ++bodies_;
    }
}

std::uint64_t PoseHash::Run(const Options& options, std::FILE* out) {
    PlayingGame::Options play;
    play.level = options.level;
    play.civilCars = options.civilCars;
    play.seed = options.seed;
    PlayingGame game(play);
    PoseHash hash;
    int attached = 0;  // the scene load the hash is attached to
    double onRoad = 0.0, nextCheckpoint = options.checkpoint;
    // A new level is a new scene with a physics world of its own: the hash follows it there.
    auto attach = [&](const std::function<int()>& steps) {
        if (game.loads() != attached) {
            game.scene().System<engine::PhysicsWorld>().SetRecorder(&hash);
            attached = game.loads();
        }
        steps();
    };
    while (onRoad < options.seconds) {
        game.Frame(attach);
        if (engine::Time::timeScale() >= 1.0f) onRoad += engine::Time::deltaTime();
        if (onRoad >= nextCheckpoint) {
            if (out)
                std::fprintf(out, "pose hash at %.0f s: %016llx (%ld steps, %ld body poses)\n", nextCheckpoint,
                             static_cast<unsigned long long>(hash.hash()), hash.steps(), hash.bodies());
            nextCheckpoint += options.checkpoint;
        }
    }
    // The recorder lives no longer than this call.
    game.scene().System<engine::PhysicsWorld>().SetRecorder(nullptr);
    if (out)
        std::fprintf(out, "pose hash: %016llx (%.0f s on the road, %ld steps, %ld body poses, %d levels loaded)\n",
                     static_cast<unsigned long long>(hash.hash()), options.seconds, hash.steps(), hash.bodies(),
                     game.loads());
    return hash.hash();
}

}  // namespace bench
