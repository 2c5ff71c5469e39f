/*
 * Builds a small win panel by hand and runs a test world's clock to check it at chosen moments.
 * Showing fades the canvas group in, slides the button up, pops the stars from zero scale and
 * turns the rays; hiding puts the fade, button and stars back. Each test makes its own Panel,
 * whose construction already begins the first showing, so the RunFor times add up from there.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UI_WinLose_Anim.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// The raw pointers refer to objects created in the scene of `world`; Panel never deletes them.
struct Panel {
    TestWorld world;
    GameObject* root = nullptr;
    game::UI_WinLose_Anim* anim = nullptr;
    RectTransform* button = nullptr;
    std::vector<RectTransform*> pops;
    std::vector<Transform*> spins;

    explicit Panel(bool showNext = true) {
        Scene& scene = world.scene();
        // Lasts to the end of the constructor, so the fields assigned after AddComponent are in
        // place when the first showing starts.
        Scene::ConstructionScope scope(scene);
        root = scene.Create("WinPanel");
        root->AddComponent<RectTransform>();
        auto* group = root->AddComponent<CanvasGroup>();
        button = scene.Create("Continue", &root->transform())->AddComponent<RectTransform>();
        button->SetAnchoredPosition({40.0f, -900.0f});
        for (int i = 0; i < 3; ++i)
            pops.push_back(scene.Create("Star", &root->transform())->AddComponent<RectTransform>());
        for (int i = 0; i < 2; ++i) spins.push_back(&scene.Create("Rays", &root->transform())->transform());
        anim = root->AddComponent<game::UI_WinLose_Anim>();
        anim->canvasGroup = group;
        anim->button = button;
        anim->buttonDuration = 0.5f;
        // OutBack overshoots before it settles, so a showing button's position is compared only
        // once its slide is over.
        anim->buttonEase = Ease::OutBack;
        anim->scaleObject = pops;
        anim->rotateObject = spins;
        anim->rotateObjectSpeed = 90.0f;
        anim->showNextLevelButton = showNext;
        game::UIAnimatorComponent entry;
        entry.rectTransform = button;
        anim->uiAnimators = {entry};
    }
    float alpha() const { return anim->canvasGroup->alpha; }
};

}  // namespace

TEST(UI_WinLose_Anim, ShowingFadesSlidesPopsAndSpins) {
    Panel p;  // created shown: recorded, then the first showing starts
    EXPECT_EQ(p.alpha(), 0.0f);
    EXPECT_EQ(p.anim->y_pos, -900.0f);
    EXPECT_EQ(p.anim->uiAnimators[0].OriginPosition(), Vector3(40.0f, -900.0f, 0.0f));
    EXPECT_EQ(p.pops[0]->transform().localScale(), Vector3(0.0f));
    p.world.RunFor(0.08);
    EXPECT_EQ(p.pops[2]->transform().localScale(), Vector3(0.0f));  // they start 0.1 s in
    p.world.RunFor(1.0);
    EXPECT_EQ(p.alpha(), 1.0f);
    EXPECT_EQ(p.button->anchoredPosition(), Vector2(40.0f, -350.0f));
    for (RectTransform* r : p.pops) EXPECT_EQ(r->transform().localScale(), Vector3(1.0f));
    // The two runs make 1.08 s, so 90 degrees a second gives 97.2, below the 180 where DeltaAngle
    // would wrap to negative.
    for (Transform* t : p.spins)
        EXPECT_NEAR(Mathf::DeltaAngle(0.0f, t->localEulerAngles().z), 90.0f * 1.08f - 360.0f * 0, 2.0f);
    EXPECT_FALSE(p.anim->animationUISequence.IsActive());  // removed itself when done
    EXPECT_FALSE(p.anim->sequence.IsActive());
}

TEST(UI_WinLose_Anim, HidingPutsEverythingBackAndTheNextShowingReplays) {
    Panel p;
    // Shorter than the 0.5 s slide, so hiding interrupts it midway.
    p.world.RunFor(0.3);
    p.root->SetActive(false);
    EXPECT_EQ(p.alpha(), 0.0f);
    EXPECT_EQ(p.button->anchoredPosition(), Vector2(40.0f, -900.0f));
    for (RectTransform* r : p.pops) EXPECT_EQ(r->transform().localScale(), Vector3(0.0f));
    p.world.RunFor(1.0);  // the killed animations do not carry on while hidden
    EXPECT_EQ(p.button->anchoredPosition(), Vector2(40.0f, -900.0f));
    EXPECT_EQ(p.pops[1]->transform().localScale(), Vector3(0.0f));
    p.root->SetActive(true);
    p.world.RunFor(1.2);
    EXPECT_EQ(p.button->anchoredPosition(), Vector2(40.0f, -350.0f));
    EXPECT_EQ(p.alpha(), 1.0f);
    p.anim->sequence.Kill();  // a dead handle: harmless
}

TEST(UI_WinLose_Anim, EnablingTwiceRestartsThePopUpFromZero) {
    Panel p;
    p.world.RunFor(0.25);
    EXPECT_GT(p.pops[0]->transform().localScale().x, 0.0f);
    // Called with no disable in between, while the stars are part grown: the running pop-up must
    // give way to a new one from zero.
    p.anim->OnEnable();
    EXPECT_EQ(p.pops[0]->transform().localScale(), Vector3(0.0f));
    p.world.RunFor(0.6);
    EXPECT_EQ(p.pops[0]->transform().localScale(), Vector3(1.0f));
}

TEST(UI_WinLose_Anim, WithoutTheNextButtonItSlidesBackToItsRestHeight) {
    Panel p(false);
    p.button->SetAnchoredPositionY(-100.0f);  // moved after creation, before the slide starts
    p.world.RunFor(0.7);
    // The slide ends at the height recorded on creation, -900, not at the -100 the button was
    // moved to.
    EXPECT_EQ(p.button->anchoredPosition().y, -900.0f);
}
