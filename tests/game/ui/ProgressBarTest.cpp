/*
 * Builds a progress bar by hand and checks how many segments it gets, where they lie, how wide the
 * bar grows and which look each shows. MakeSegment supplies both the end segment and the prefab
 * for the copies, and Bar puts them together and calls Build directly. The tests then move the
 * progress and read the looks back through the images' enabled flags. The last test leaves the
 * building to the component, which takes the number of racers from GameData.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameData.h"
#include "game/ui/UIProgressBar.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A segment: a RectTransform whose child 0 holds the passed (0) and current (1) looks.
GameObject* MakeSegment(Scene& scene, const std::string& name, Transform* parent) {
    GameObject* seg = scene.Create(name, parent);
    seg->AddComponent<RectTransform>();
    GameObject* looks = scene.Create("Looks", &seg->transform());
    looks->AddComponent<RectTransform>();
    for (const char* look : {"Passed", "Current"}) {
        GameObject* img = scene.Create(look, &looks->transform());
        // Both looks start switched off, so an image found enabled later was switched on by the
        // bar.
        img->AddComponent<Image>()->SetEnabled(false);
    }
    return seg;
}

struct Bar {
    TestWorld world;
    game::UIProgressBar* bar = nullptr;
    explicit Bar(int racers, int progress) {
        Scene& scene = world.scene();
        GameObject* go = scene.Create("ProgressBar");
        RectTransform* rt = go->AddComponent<RectTransform>();
        // 532 is the width for one segment. Each further one adds 170, so three racers give 532 +
        // 2 * 170 = 872.
        rt->sizeDelta = {532.0f, 90.0f};
        GameObject* end = MakeSegment(scene, "End", &go->transform());
        bar = go->AddComponent<game::UIProgressBar>();
        bar->endSegment = end->GetComponent<RectTransform>();
        // The copies are made without a parent, so placing them under the bar is left to Build.
        bar->segmentPrefab = Prefab("Segment", [](Scene& s) { return MakeSegment(s, "Segment", nullptr); });
        bar->SetEnabled(false);  // built by hand here, not from GameData
        bar->Build(racers, progress);
    }
    bool Passed(int i) const { return Look(i, 0); }
    bool Current(int i) const { return Look(i, 1); }
    // The path follows MakeSegment: child 0 of the segment is the holder, and its child k is the
    // look. A segment index out of range throws from at() and fails the test.
    bool Look(int i, int k) const {
        return bar->currentSegments.at(size_t(i))
            ->transform()
            .GetChild(0)
            ->GetChild(k)
            ->gameObject()
            .GetComponent<Image>()
            ->enabled();
    }
    float Width() const { return bar->GetComponent<RectTransform>()->sizeDelta.x; }
};

}  // namespace

TEST(UIProgressBar, OneRacerMakesNoCopies) {
    Bar b(1, 0);
    ASSERT_EQ(b.bar->currentSegments.size(), 1u);
    // The end segment counts as one of the racers, so a single racer needs no copy.
    EXPECT_EQ(b.bar->currentSegments[0], b.bar->endSegment);
    EXPECT_EQ(b.Width(), 532.0f);
    EXPECT_TRUE(b.Current(0));
    EXPECT_FALSE(b.Passed(0));
}

TEST(UIProgressBar, ThreeRacersLaidOutAndMarkedAsTheyFall) {
    Bar b(3, 0);
    ASSERT_EQ(b.bar->currentSegments.size(), 3u);
    EXPECT_EQ(b.bar->currentSegments[0]->anchoredPosition(), Vector2(191.0f, 0.0f));
    // The two copies are 170 apart, 361 - 191, the same step by which the bar widens.
    EXPECT_EQ(b.bar->currentSegments[1]->anchoredPosition(), Vector2(361.0f, 0.0f));
    EXPECT_EQ(b.bar->currentSegments[2], b.bar->endSegment);
    EXPECT_TRUE(b.bar->currentSegments[0]->gameObject().activeSelf());
    EXPECT_EQ(b.Width(), 872.0f);
    EXPECT_TRUE(b.Current(0));
    EXPECT_FALSE(b.Current(1));
    b.bar->SetProgress(1);
    EXPECT_TRUE(b.Passed(0));
    EXPECT_FALSE(b.Current(0));
    EXPECT_TRUE(b.Current(1));
    EXPECT_FALSE(b.Passed(2));  // beyond the progress: untouched
}

TEST(UIProgressBar, ProgressBeyondTheEndPassesAllAndMinusOneChangesNothing) {
    Bar b(3, 0);
    b.bar->SetProgress(-1);
    EXPECT_TRUE(b.Current(0));
    // The indices run from 0 to 2, so 3 is one past the last: every segment is passed and none is
    // current.
    b.bar->SetProgress(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(b.Passed(i)) << i;
        EXPECT_FALSE(b.Current(i)) << i;
    }
}

TEST(UIProgressBar, BuildsFromTheCurrentLevelBeforeTheFirstFrame) {
    TestWorld world;
    Scene& scene = world.scene();
    game::GameData* data = nullptr;
    game::UIProgressBar* bar = nullptr;
    {
        // The level row and the bar's fields have to be in place before start-up, so the scope
        // closes just before the frame that is to find them.
        Scene::ConstructionScope scope(scene);
        data = scene.Create("GameData")->AddComponent<game::GameData>();
        game::LevelInfo row;
        // Three racers in the row must give three segments, the same 872 width as in the bar built
        // by hand.
        row.racersNeeded = 3;
        data->levelsInfo = {row};
        GameObject* go = scene.Create("ProgressBar");
        go->AddComponent<RectTransform>();
        bar = go->AddComponent<game::UIProgressBar>();
        bar->endSegment = MakeSegment(scene, "End", &go->transform())->GetComponent<RectTransform>();
        bar->segmentPrefab = Prefab("Segment", [](Scene& s) { return MakeSegment(s, "Segment", nullptr); });
    }
    world.Frame();
    EXPECT_EQ(bar->currentSegments.size(), 3u);
    EXPECT_EQ(bar->GetComponent<RectTransform>()->sizeDelta.x, 872.0f);
}
