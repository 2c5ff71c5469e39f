// How a run ends when its first scene cannot be built.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "support/TestWorld.h"

namespace {

// A class-wide event, as the game's chase and racer events are, with one listener per object.
struct Listener : engine::Component {
    static inline engine::Event<> OnSomething;
    static inline int alive = 0;
    void Handle() {}
    void Awake() override {
        OnSomething.Add(this, &Listener::Handle);
        ++alive;
    }
    void OnDestroy() override {
        OnSomething.Remove(this, &Listener::Handle);
        --alive;
    }
};

constexpr int kBrokenScene = 97;

// The builder gets half-way, as one does when an asset file turns out to be damaged.
void BuildBrokenScene(engine::Scene& scene) {
    scene.Create("Early")->AddComponent<Listener>();
    throw std::runtime_error("assets/city/town.txt: has no road tiles");
}

TEST(ApplicationExit, AFailedFirstSceneIsUnloadedBeforeRunReturns) {
    testing_support::TestWorld world;
    engine::SceneManager::Register(kBrokenScene, "Broken", BuildBrokenScene);
    const int code = world.app().Run(kBrokenScene);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(world.log().Count("the scene 97 could not be loaded: assets/city/town.txt: has no road tiles"), 1);
    // Nothing of the broken scene waits for the static destructors.
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(Listener::alive, 0);
}

}  // namespace
