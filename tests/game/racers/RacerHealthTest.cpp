/*
 * Checks how a racer takes damage: hit points, the bar and its label, body damage, shed parts, the
 * wreck, and the rebuild with another model. The racer tests call MakeRacer, run a frame so the
 * racer picks up its level's hit points, set GameUI::HitMultiplier and call OnHit. The multiplier,
 * the model index and the chase and death events are reached through classes rather than a racer,
 * so tests set the values they rely on and remove the listeners they add. Effects with a duration
 * are checked by running the world past their end. Two further tests drive SpriteLoadingBar
 * without a racer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "RacerFixture.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/EffectsArt.h"
#include "game/racers/BarLabel.h"
#include "game/racers/SpriteLoadingBar.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/RacerChaser.h"

using namespace racer_testing;

namespace {

// Shape 0 of the model is the damage shape. Its weight runs from 0 for an undamaged body to 100
// for a wreck.
float Damage(const RacerAI& r) {
    return r.modelBlendShape->GetBlendShapeWeight(0);
}

// One row of the hit table: the level supplies the starting hit points, the hits are applied in
// order, and the remaining fields are the state expected after the last one.
struct HitCase {
    int level;
    std::vector<int> hits;
    // May go below zero: two hits of 6 on 10 points leave -2, so the lethal hit is not clamped.
    int hpLeft;
    float bar;
    // Share of the starting points lost, capped at 100: 6 of 10 gives 60, while 12 of 10 still
    // gives 100.
    float damagePercent;
    // A survived hit adds 1 and the lethal one adds nothing, which is why {6, 6} on 10 points
    // expects 1 and not 2.
    float wear;  // player car wear added
    bool wrecked;
};

TEST_F(RacerFixture, HitsTakeTheHitStrengthAndShowTheDamage) {
    const HitCase cases[] = {
        {1, {6}, 4, 0.4f, 60.0f, 1.0f, false},      // 10 HP
        {1, {6, 6}, -2, 0.3f, 100.0f, 1.0f, true},  // the bar never shows less than 0.3
        {2, {2}, 98, 0.98f, 2.0f, 1.0f, false},     // 100 HP
        {2, {2, 4}, 94, 0.94f, 6.0f, 2.0f, false},
    };
    int n = 0;
    for (const HitCase& c : cases) {
        SCOPED_TRACE(n);
        // Needed in each round, because the lethal row runs at level 1, where one wreck completes
        // the level and moves the game on to level 2.
        data->SetLevel(c.level);
        // Wear builds up in the shared GameData across the rows, so the check below compares the
        // difference and not the total.
        const float wearBefore = data->MainCarState();
        RacerAI* racer = MakeRacer(AreaType::Town, "Racer " + std::to_string(n++));
        world.Frame();
        racer->SetInChase(true);
        for (int hit : c.hits) {
            game::GameUI::HitMultiplier() = hit;
            racer->OnHit();
        }
        EXPECT_EQ(racer->currentHp, c.hpLeft);
        EXPECT_NEAR(racer->hpBar->value, c.bar, 1e-6f);
        EXPECT_NEAR(Damage(*racer), c.damagePercent, 1e-4f);
        EXPECT_FLOAT_EQ(data->MainCarState() - wearBefore, c.wear);
        EXPECT_EQ(racer->isDestroyed, c.wrecked);
        // Clears this row's racer from the scene before the next one is built; the frame after it
        // lets the removal take effect.
        world.scene().Destroy(&racer->gameObject());
        world.Frame();
    }
}

TEST_F(RacerFixture, ASurvivedHitShakesTheModelBrieflyAndShowsTheHitEffect) {
    RacerAI* racer = MakeRacer();
    world.Frame();
    // 2 of the 10 points at level 1, so the racer survives and shakes instead of being wrecked.
    game::GameUI::HitMultiplier() = 2;
    racer->OnHit();
    EXPECT_TRUE(racer->hitParticles->activeSelf());
    // It swings hard about its up axis: most of the 25 degrees at the first swings.
    float widest = 0.0f;
    // The swing goes both ways, so the largest absolute angle over the first 12 frames is kept. A
    // single sample could fall near the middle of a swing.
    for (int i = 0; i < 12; ++i) {
        world.Frame();
        const Vector3 ahead = racer->model->localRotation() * Vector3(0, 0, 1);
        widest = std::max(widest, std::fabs(engine::Vec3::SignedAngle(Vector3(0, 0, 1), ahead, Vector3(0, 1, 0))));
    }
    EXPECT_GT(widest, 12.0f);
    EXPECT_LT(widest, 25.5f);
    world.RunFor(0.6);
    // Both the forward and the right axis are compared, since a roll about one of them would leave
    // that axis unchanged. A dot product of 0.99999 allows about a quarter of a degree.
    EXPECT_GT(glm::dot(racer->model->localRotation() * Vector3(0, 0, 1), Vector3(0, 0, 1)), 0.99999f);
    EXPECT_GT(glm::dot(racer->model->localRotation() * Vector3(1, 0, 0), Vector3(1, 0, 0)), 0.99999f);
}

TEST_F(RacerFixture, EachHitShedsTheNextLoosePartUntilNoneAreLeft) {
    RacerAI* racer = MakeRacer();  // the first model has three parts
    world.Frame();
    ASSERT_EQ(racer->partsQueue.size(), 3u);
    engine::GameObject* first = racer->partsQueue.front();
    const Vector3 before = first->transform().position();
    game::GameUI::HitMultiplier() = 2;
    racer->OnHit();
    EXPECT_EQ(racer->partsQueue.size(), 2u);
    EXPECT_EQ(first->transform().parent(), nullptr);
    EXPECT_LT(glm::distance(first->transform().position(), before), 1e-4f);  // detached where it was
    ASSERT_NE(first->GetComponent<engine::Rigidbody>(), nullptr);
    // The raw pointer cannot tell that its object was destroyed. The Ref turns false when that
    // happens, which is what the check after the 3 seconds needs.
    engine::Ref<engine::GameObject> shed = first;
    world.RunFor(0.5);
    // Thrown up and out to its side of the world's x axis.
    const float side = before.x > 0.0f ? 1.0f : -1.0f;
    EXPECT_GT((first->transform().position().x - before.x) * side, 3.0f);
    // 0.5 s has already passed, so this brings the total to 3.1 s, just beyond the part's 3 s
    // life.
    world.RunFor(2.6);
    EXPECT_FALSE(shed);  // gone 3 s after the hit

    racer->OnHit();
    racer->OnHit();
    racer->OnHit();  // nothing left to shed
    EXPECT_TRUE(racer->partsQueue.empty());
    // Hits still cost points with no parts left: four hits of 2 take 8 of the 10.
    EXPECT_EQ(racer->currentHp, 2);
}

TEST_F(RacerFixture, ModelsRotateAcrossRacersAndWrapToTheFirst) {
    RacerAI* a = MakeRacer(AreaType::Town, "A");
    RacerAI* b = MakeRacer(AreaType::Town, "B");
    RacerAI* c = MakeRacer(AreaType::Town, "C");
    world.Frame();
    EXPECT_EQ(a->model->name(), "Red");
    EXPECT_EQ(b->model->name(), "Blue");
    EXPECT_EQ(c->model->name(), "Red");
    // The index names the next model to hand out. After Red, Blue, Red from a list of two it has
    // wrapped once and stands at 1.
    EXPECT_EQ(RacerAI::meshIndex(), 1);
    EXPECT_TRUE(b->partsQueue.empty());  // Blue has no loose parts
    EXPECT_FLOAT_EQ(a->model->localScale().x, 1.2f);
    EXPECT_LT(glm::distance(a->model->localPosition(), Vector3(0.0f, 0.2f, 0.13f)), 1e-6f);

    // A racer with a shorter model list never reads past its end.
    settings.models = {{"Green", {0, 1, 0}, 1}};
    // Index 1 is valid for the old list of two but past the end of the new list of one, so the
    // racer must wrap to 0 before it reads. Advancing from there wraps to 0 again.
    RacerAI::meshIndex() = 1;
    RacerAI* d = MakeRacer(AreaType::Town, "D");
    world.Frame();
    EXPECT_EQ(d->model->name(), "Green");
    EXPECT_EQ(RacerAI::meshIndex(), 0);
}

// The three listeners record the order of events and also inspect the state at the moment they are
// called, so a step moved within OnHit fails here even if the final state is the same.
TEST_F(RacerFixture, TheLethalHitWrecksTheRacerAndCompletesTheLevelBeforeOnRacerDie) {
    RacerAI* racer = MakeRacer();
    RacerAI* other = MakeRacer(AreaType::Town, "Other");
    world.Frame();
    Steps(2);  // the bodies join the physics world
    racer->SetInChase(true);
    const int moneyBefore = data->Money();
    std::vector<std::string> order;
    // When the chase ends the racer already counts as a wreck and has changed layer, but the
    // reward has not been paid yet.
    int chaseEnded = game::RacerChaser::OnChaseEnded.Add([&] {
        order.push_back("chase ended");
        EXPECT_TRUE(racer->isDestroyed);
        EXPECT_EQ(racer->gameObject().layer(), engine::LayerMask::NameToLayer("DestroyedRacer"));
        EXPECT_EQ(data->Money(), moneyBefore);
    });
    // By the time the level completes, the 400 for the wreck is in the money and the explosion is
    // showing.
    int endLevel = data->OnEndLevel.Add([&] {
        order.push_back("level completed");
        EXPECT_EQ(data->Money(), moneyBefore + 400);
        EXPECT_TRUE(racer->explosion->activeSelf());
    });
    int died = RacerAI::OnRacerDie.Add([&](RacerAI* r) {
        order.push_back("racer died");
        EXPECT_EQ(r, racer);
    });
    game::GameUI::HitMultiplier() = 12;
    racer->OnHit();
    // The listeners capture this test's local variables by reference, so they must be gone before
    // the test returns. No frame runs between the hit and this point, so the recorded events were
    // all raised inside OnHit.
    game::RacerChaser::OnChaseEnded.Remove(chaseEnded);
    data->OnEndLevel.Remove(endLevel);
    RacerAI::OnRacerDie.Remove(died);

    EXPECT_EQ(order, (std::vector<std::string>{"chase ended", "level completed", "racer died"}));
    EXPECT_EQ(data->Level(), 2);              // racersNeeded 1 at level 1
    EXPECT_TRUE(RacerAI::AllRacers().empty());  // the completed level clears the list
    EXPECT_FALSE(racer->inChase);
    EXPECT_TRUE(other->gameObject().activeSelf());
    EXPECT_TRUE(racer->fireParticles->activeSelf());
    game::CarController* car = racer->GetComponent<game::CarController>();
    // The wheels, the downforce and both drags are switched off on a wreck, so nothing holds it
    // down or slows it when the blast throws it. ReChangeModel has to bring back the wheels and
    // downforce.
    EXPECT_FALSE(car->m_WheelColliders[0]->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(car->m_Downforce, 0.0f);
    EXPECT_FLOAT_EQ(racer->rb->drag(), 0.0f);
    EXPECT_FLOAT_EQ(racer->rb->angularDrag(), 0.0f);
    world.RunFor(0.5);
    EXPECT_GT(racer->transform().position().y, RestHeight() + 1.0f);  // blown into the air
}

// A wreck's 400 on a tester's fortune: the money stops at the largest 32-bit amount.
TEST_F(RacerFixture, AWreckPaysNoFurtherThanTheLargestAmount) {
    RacerAI* racer = MakeRacer();
    world.Frame();
    Steps(2);
    racer->SetInChase(true);
    // This leaves room for 47 more. Adding the full 400 would pass the 32-bit limit and overflow,
    // so the sum has to stop at 2147483647.
    data->SetMoney(2147483600);
    game::GameUI::HitMultiplier() = 12;
    racer->OnHit();
    ASSERT_TRUE(racer->isDestroyed);
    EXPECT_EQ(data->Money(), 2147483647);
}

TEST_F(RacerFixture, ReChangeModelRebuildsTheWreckWithTheNextModelAtRest) {
    // Level 2 gives 100 hit points and needs two racers, so this single wreck does not complete
    // the level.
    data->SetLevel(2);
    RacerAI* racer = MakeRacer();
    world.Frame();
    racer->SetInChase(true);
    // Takes exactly the 100 points, leaving 0 and not a negative amount.
    game::GameUI::HitMultiplier() = 100;
    racer->OnHit();
    world.RunFor(1.0);
    // Held as a Ref to see the old model go. It is checked after one more frame, once the removal
    // has taken effect.
    engine::Ref<engine::Transform> oldModel = racer->model;
    // Leaves the wreck shrunk and moved to another start, so the rebuild has to restore the full
    // scale itself.
    racer->transform().SetLocalScale(Vector3(0.1f));
    racer->transform().SetPosition(Vector3(40.0f, RestHeight(), 0.0f));

    racer->ReChangeModel();
    game::CarController* car = racer->GetComponent<game::CarController>();
    EXPECT_EQ(racer->model->name(), "Blue");
    EXPECT_FALSE(racer->isDestroyed);
    EXPECT_EQ(racer->currentHp, 100);
    EXPECT_FLOAT_EQ(racer->hpBar->value, 1.0f);
    EXPECT_FALSE(racer->hpBar->gameObject().activeSelf());
    EXPECT_FALSE(racer->explosion->activeSelf());
    EXPECT_FALSE(racer->fireParticles->activeSelf());
    EXPECT_TRUE(car->m_WheelColliders[0]->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(car->m_Downforce, 35.0f);
    EXPECT_FLOAT_EQ(car->m_Topspeed, racer->baseSpeed);
    // Back from the wreck's layer, DestroyedRacer, to the one for driving cars.
    EXPECT_EQ(racer->gameObject().layer(), engine::LayerMask::NameToLayer("Cars"));
    EXPECT_EQ(racer->transform().localScale(), Vector3(1.0f));
    EXPECT_EQ(racer->rb->velocity(), Vector3(0.0f));
    EXPECT_FALSE(racer->reversing);
    EXPECT_FLOAT_EQ(Damage(*racer), 0.0f);
    world.Frame();
    EXPECT_FALSE(oldModel);
}

// The label drops the fraction, so 0.999 reads 99% and 100% is kept for a full bar. Anything above
// zero reads at least 1%: 0.004 is 0.4 percent, which would otherwise show as 0%.
TEST(SpriteLoadingBar, LabelTruncatesButNeverShowsANearlyEmptyBarAsEmpty) {
    const std::pair<float, const char*> cases[] = {{0.004f, "1%"}, {0.0f, "0%"},  {0.999f, "99%"}, {1.0f, "100%"},
                                                   {0.5f, "50%"},  {0.01f, "1%"}, {0.3f, "30%"}};
    for (const auto& [value, label] : cases) EXPECT_EQ(game::SpriteLoadingBar::PercentageLabel(value), label) << value;
}

TEST_F(RacerFixture, TheBarSlidesItsFillByItsMeasuredWidth) {
    auto* object = world.Create("Bar");
    auto* fill = world.Create("Fill", &object->transform());
    fill->transform().SetLocalScale(Vector3(2.0f, 1.0f, 1.0f));
    game::SpriteLoadingBar* bar;
    {
        // The bar's fields are filled in while the scope is open. The checks straight after it,
        // with no frame run, expect the bar to have measured its fill and shown 100% already.
        engine::Scene::ConstructionScope scope(world.scene());
        bar = object->AddComponent<game::SpriteLoadingBar>();
        bar->loadingSprite = &fill->transform();
        bar->loadingSpriteWidth = 1.5f;
        bar->percentageText = world.Create("Label", &object->transform())->AddComponent<game::BarLabel>();
    }
    // The measured width is the sprite's own width times the fill's x scale: 1.5 x 2 = 3.
    EXPECT_FLOAT_EQ(bar->spriteSize, 3.0f);
    EXPECT_EQ(fill->transform().localPosition(), Vector3(0.0f, 0.0f, -0.5f));
    EXPECT_EQ(bar->percentageText->text, "100%");
    bar->UpdateLoadingBar(0.25f);
    // The fill moves left by the missing share of its width: (1 - 0.25) x 3 = 2.25.
    EXPECT_EQ(fill->transform().localPosition(), Vector3(-2.25f, 0.0f, -0.5f));
    EXPECT_EQ(bar->percentageText->text, "25%");
}

// No mask hides the part of the fill that slid out of the bar: the drawn fill is cut to what is
// still inside, from the bar's left edge to value x its width, and reddens as it empties.
TEST_F(RacerFixture, TheDrawnFillOfTheHpBarStaysInsideTheBar) {
    RacerAI* racer = MakeRacer();
    world.Frame();
    game::SpriteLoadingBar& bar = *racer->hpBar;
    ASSERT_NE(bar.fillClip, nullptr);
    auto* sprite = bar.fillClip->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    auto* back = bar.transform().Find("Background")->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(back, nullptr);
    const float width = settings.hpBarWidth;
    EXPECT_GE(back->size.x, width);
    for (float value : {1.0f, 0.4f, 0.3f, 0.0f}) {
        bar.UpdateLoadingBar(value);
        // The sprite's edges lie half its size either side of its centre. Taking them through
        // world space into the bar's space gives the drawn edges whether the fill is cut by size,
        // scale or position.
        const Vector3 left = bar.transform().InverseTransformPoint(
            bar.fillClip->TransformPoint(Vector3(-sprite->size.x / 2.0f, 0.0f, 0.0f)));
        const Vector3 right = bar.transform().InverseTransformPoint(
            bar.fillClip->TransformPoint(Vector3(sprite->size.x / 2.0f, 0.0f, 0.0f)));
        EXPECT_NEAR(left.x, -width / 2.0f, 1e-4f) << value;
        // The left edge stays put and the right one follows the value: at 0.4 it lies a tenth of
        // the width left of the centre, and at 0 both edges meet.
        EXPECT_NEAR(right.x, -width / 2.0f + width * value, 1e-4f) << value;
        EXPECT_LT(left.z, 0.0f) << "the fill is drawn in front of the background";
    }
    bar.UpdateLoadingBar(1.0f);
    const engine::Vector4 full = sprite->color;
    bar.UpdateLoadingBar(0.3f);
    EXPECT_GT(sprite->color.x, full.x);  // redder
    EXPECT_LT(sprite->color.y, full.y);  // less green
}

// The percentage is drawn by the interface where the bar appears through the camera, only while
// the bar is shown and in front of the camera, and goes with its racer.
TEST_F(RacerFixture, TheHpLabelIsDrawnOverTheBarOnScreenWhileTheBarShows) {
    // Like the chase camera, this one moves in a LateUpdate that runs after the racer's.
    class SlidingCamera : public engine::Component {
    public:
        void LateUpdate() override { transform().SetPosition(transform().position() + Vector3(0.3f, 0.0f, 0.0f)); }
    };
    engine::GameObject* eye = world.Create("Main Camera");
    engine::Camera* camera = eye->AddComponent<engine::Camera>();
    RacerAI* racer = MakeRacer();
    world.Frame();
    eye->transform().SetPosition(racer->transform().position() + Vector3(0.0f, 4.0f, -12.0f));
    eye->transform().LookAt(racer->transform().position());
    // Added once the camera is aimed, so the sliding starts with the next frame. A label placed
    // during the racer's own LateUpdate would lag this camera by 0.3 m.
    eye->AddComponent<SlidingCamera>();
    game::BarLabel& label = *racer->hpBar->percentageText;
    world.Frame();
    // Before the bar first shows, the label may have no text object at all or an inactive one;
    // both count as hidden.
    EXPECT_TRUE(!label.display() || !label.display()->gameObject().activeInHierarchy()) << "no bar, no label";

    racer->SetInChase(true);
    game::GameUI::HitMultiplier() = 3;  // 10 points: 70 % left
    racer->OnHit();
    world.Frame();
    engine::Text* text = label.display();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->gameObject().activeInHierarchy());
    EXPECT_EQ(text->text, "70%");
    auto* canvas = text->transform().parent()->gameObject().GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->gameObject().name(), game::BarLabel::kCanvasName);
    // Repeats the label's path by hand with the camera where it ended the frame: world point to
    // screen, screen to canvas, then the label's offset.
    const Vector3 screen = camera->WorldToScreenPoint(label.transform().position());
    const engine::Vector2 expected = canvas->ScreenToCanvas(engine::Vector2(screen.x, screen.y)) + label.screenOffset;
    const engine::Vector2 at = text->GetComponent<engine::RectTransform>()->canvasPosition();
    EXPECT_NEAR(at.x, expected.x, 0.01f) << "placed for the camera of this frame";
    EXPECT_NEAR(at.y, expected.y, 0.01f);
    EXPECT_GT(
        at.y,
        canvas->ScreenToCanvas(engine::Vector2(0.0f, camera->WorldToScreenPoint(racer->transform().position()).y)).y)
        << "the label sits above the racer";

    // The target is the racer's position mirrored through the camera, so the camera turns its back
    // on the racer. A point behind it can still project onto the screen, so the label has to be
    // hidden explicitly.
    eye->transform().LookAt(eye->transform().position() -
                            (racer->transform().position() - eye->transform().position()));
    world.Frame();
    EXPECT_FALSE(text->gameObject().activeInHierarchy()) << "behind the camera";
    eye->transform().LookAt(racer->transform().position());
    world.Frame();
    EXPECT_TRUE(text->gameObject().activeInHierarchy());

    racer->SetInChase(false);
    world.Frame();
    EXPECT_FALSE(text->gameObject().activeInHierarchy()) << "the bar is hidden after the chase";

    engine::Ref<engine::Text> drawn = text;
    world.scene().Destroy(&racer->gameObject());
    world.Frame();
    EXPECT_FALSE(drawn) << "the label goes with its racer";
}

}  // namespace

// The sparks switch themselves off when done; every later hit lights them again.
TEST_F(RacerFixture, EveryHitLightsTheSparksAgain) {
    RacerAI* racer = MakeRacer();
    engine::ParticleSystem* sparks = nullptr;
    {
        engine::Scene::ConstructionScope scope(world.scene());
        sparks = game::EffectsArt::AttachHitSparks(world.scene(), &racer->hitParticles->transform());
    }
    world.Frame();
    // Two hits of 1 leave 8 of the 10 points, so both are survived hits and no wreck gets in the
    // way.
    game::GameUI::HitMultiplier() = 1;
    for (int hit = 0; hit < 2; ++hit) {
        SCOPED_TRACE(hit);
        racer->OnHit();
        world.Frame();
        // Needs the racer's hitParticles object to be on as well as the sparks under it. The later
        // activeSelf check looks at the sparks' own switch, which the second round must find
        // turned on again.
        EXPECT_TRUE(sparks->gameObject().activeInHierarchy());
        EXPECT_GT(sparks->particleCount(), 0);
        world.RunFor(3.0);
        EXPECT_FALSE(sparks->gameObject().activeSelf());  // done: off until the next hit
    }
}
