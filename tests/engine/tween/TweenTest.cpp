/*
 * Runs tweens and sequences in a TestWorld whose clock moves only when a test steps it, then
 * checks the values on the targets, the callbacks and whether the handles are still active. Tweens
 * builds each animation, and the scene's TweenRunner advances it frame by frame until it ends, is
 * killed or loses its target or scene. Checks made in mid-flight allow for a frame or so of drift,
 * while most end values are compared exactly. PunchCurve and Easing::Evaluate are also tested
 * directly, without a world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// An eps of 0 demands equality, since EXPECT_NEAR accepts a difference no larger than eps.
void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The order of the members matters: they are initialised from top to bottom, and go needs world
// just as t needs go. Both go and t are borrowed from the scene and must not be used once the
// object is destroyed.
struct Fixture {
    TestWorld world;
    GameObject* go = world.Create("Target");
    Transform& t = go->transform();
};

}  // namespace

// Every kind lands exactly on its end value (odd frame lengths so no frame hits the end).
TEST(Tween, EveryKindEndsExactlyOnItsEndValue) {
    Fixture f;
    f.t.SetLocalScale(Vector3(0.3f));
    RectTransform* r = f.go->AddComponent<RectTransform>();
    Image* img = f.go->AddComponent<Image>();
    CanvasGroup* group = f.go->AddComponent<CanvasGroup>();
    GameObject* other = f.world.Create("Other");
    img->SetFillAmount(0.0f);
    img->color = Color(0, 0, 0, 0);
    group->alpha = 0.0f;
    Tweens::Scale(f.t, Vector3(1.5f, 2.0f, 0.5f), 0.37f).SetEase(Ease::OutBack);
    Tweens::LocalMoveZ(other->transform(), -3.0f, 0.37f).SetEase(Ease::InBack);
    Tweens::LocalRotate(other->transform(), Vector3(0, 0, -25), 0.37f).SetEase(Ease::InOutBack);
    Tweens::AnchorPos(*r, Vector2(300, -350), 0.37f).SetEase(Ease::OutBounce);
    Tweens::ColorTo(*img, Color(1, 0.5f, 0.25f, 1), 0.37f).SetEase(Ease::InElastic);
    Tweens::FillAmount(*img, 0.75f, 0.37f);
    Tweens::Fade(*group, 1.0f, 0.37f).SetEase(Ease::InBounce);
    // 28 frames make 0.364 s and the 29th 0.377 s, so each tween oversteps its 0.37 s. The exact
    // checks below pass only if the last step writes the end value itself.
    f.world.RunFor(0.5, 0.013);
    ExpectVec(f.t.localScale(), Vector3(1.5f, 2.0f, 0.5f), 0.0f);
    EXPECT_EQ(other->transform().localPosition().z, -3.0f);
    // Compares where the two rotations send the up vector, because a quaternion and its negative
    // are the same turn and comparing components could fail for no reason.
    EXPECT_NEAR(Vec3::Angle(other->transform().localRotation() * Vec3::up, Quat::Euler(0, 0, -25) * Vec3::up), 0.0f,
                0.01f);
    EXPECT_EQ(r->anchoredPosition(), Vector2(300, -350));
    EXPECT_EQ(img->color, Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(img->fillAmount, 0.75f);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(f.world.scene().System<TweenRunner>().ActiveCount(), 0);
}

TEST(Tween, PunchAndShakeSwingAboutTheStartAndEndOnIt) {
    Fixture f;
    f.t.SetLocalScale(Vector3(1.0f));
    f.t.SetLocalPosition(Vector3(5, 6, 7));
    f.t.SetLocalRotation(Quat::Euler(0, 30, 0));
    const Quaternion startRot = f.t.localRotation();
    Tweens::PunchScale(f.t, Vector3(1.0f), 0.4f, 10, 1.0f);
    Tweens::ShakePosition(f.t, 0.4f, Vector3(2.0f), 10, 90.0f);
    Tweens::PunchRotation(f.t, Vector3(0, 0, 10), 0.4f, 10, 1.0f);
    // The scale extremes start outside the expected range, so the first frame replaces both.
    float maxScale = 0, minScale = 10, maxOffset = 0;
    // 29 frames make 0.397 s and the 30th 0.411 s, so only the last one passes the 0.4 s end and
    // has to bring everything back to the start.
    for (int i = 0; i < 30; ++i) {
        f.world.Frame(0.0137);
        maxScale = std::max(maxScale, f.t.localScale().x);
        minScale = std::min(minScale, f.t.localScale().x);
        maxOffset = std::max(maxOffset, glm::length(f.t.localPosition() - Vector3(5, 6, 7)));
    }
    EXPECT_GT(maxScale, 1.5f);  // swings towards start + punch
    EXPECT_LT(minScale, 0.8f);  // and, with elasticity 1, back past the start
    EXPECT_GT(maxOffset, 0.5f);
    ExpectVec(f.t.localScale(), Vector3(1.0f), 0.0f);
    ExpectVec(f.t.localPosition(), Vector3(5, 6, 7), 0.0f);
    EXPECT_LT(Quat::Angle(f.t.localRotation(), startRot), 1e-3f);
}

TEST(Tween, PunchElasticityZeroNeverGoesBackPastTheStart) {
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) EXPECT_GE(Tweens::PunchCurve(t, 0.4f, 10, 0.0f), 0.0f) << t;
    EXPECT_EQ(Tweens::PunchCurve(1.0f, 0.4f, 10, 1.0f), 0.0f);
    // vibrato is oscillations per second: 0.4 s at 10 gives 4 swings, the first peak at 1/16.
    EXPECT_NEAR(Tweens::PunchCurve(1.0f / 16.0f, 0.4f, 10, 1.0f), 1.0f - 1.0f / 16.0f, 1e-4f);
}

TEST(Tween, DelayHoldsTheStartValueAndCapturesItLate) {
    Fixture f;
    f.t.SetLocalPosition(Vector3(0.0f));
    Tweens::LocalMoveX(f.t, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    f.world.RunFor(0.25);
    f.t.SetLocalPosition(Vector3(4, 0, 0));  // moved by someone else before the tween starts
    f.world.RunFor(0.2);
    EXPECT_EQ(f.t.localPosition().x, 4.0f);
    f.world.RunFor(0.55);  // 0.5 s into the tween
    // The tween runs from the 4 it found when the delay ended, not from the 0 present when it was
    // made: 4 + 6 * 0.5 = 7. At 6 units a second, the tolerance of 0.15 is 0.025 s, or one and a
    // half frames of 1/60 s.
    EXPECT_NEAR(f.t.localPosition().x, 4.0f + 6.0f * 0.5f, 0.15f);
    f.world.RunFor(0.6);
    EXPECT_EQ(f.t.localPosition().x, 10.0f);
}

TEST(Tween, LoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        int loops;
        float endX;  // after every loop
        float midX;  // at 1.5 cycles
    } cases[] = {
        {LoopType::Restart, 2, 10.0f, 5.0f},
        {LoopType::Yoyo, 2, 0.0f, 5.0f},
        {LoopType::Yoyo, 3, 10.0f, 5.0f},
    };
    // Half way through the second cycle Restart is climbing and Yoyo is falling, yet both read 5,
    // so endX is what tells them apart. An even number of Yoyo cycles ends back at 0, an odd
    // number at 10.
    for (const Case& c : cases) {
        Fixture f;
        int completions = 0;
        Tween tw = Tweens::LocalMoveX(f.t, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        tw.OnComplete([&] { ++completions; });
        f.world.RunFor(1.5);
        EXPECT_NEAR(f.t.localPosition().x, c.midX, 0.2f);
        // This brings the total to 3.5 or 4.5 s, well past the last cycle, so a completion fired
        // per loop or after the end would show in the count.
        f.world.RunFor(double(c.loops));
        EXPECT_EQ(f.t.localPosition().x, c.endX);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tw.IsActive());
    }
}

TEST(Tween, EndlessYoyoKeepsGoingUntilKilledAndKillCompletesToTheEnd) {
    Fixture f;
    int completions = 0;
    Tween tw = Tweens::Scale(f.t, 0.8f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    // Stops half way through the eleventh leg, a forward one, so the scale is between 1 and 0.8
    // and the completing kill has a visible jump to make.
    f.world.RunFor(10.5);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_LT(f.t.localScale().x, 0.99f);
    tw.Kill(true);
    EXPECT_EQ(f.t.localScale().x, 0.8f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tw.IsActive());
    tw.Kill(true);  // a dead handle: nothing happens
    tw.Kill(false);
    EXPECT_EQ(completions, 1);
}

TEST(Tween, PlainKillStopsWhereItIsWithoutTheCallback) {
    Fixture f;
    bool done = false;
    Tween tw = Tweens::LocalMoveX(f.t, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    f.world.RunFor(0.5);
    tw.Kill();
    // Read after the kill, so the exact comparison below catches a single further step.
    float x = f.t.localPosition().x;
    f.world.RunFor(1.0);
    EXPECT_EQ(f.t.localPosition().x, x);
    EXPECT_FALSE(done);
    EXPECT_FALSE(tw.IsActive());
}

TEST(Tween, RealTimeTweensIgnoreTheTimeScale) {
    Fixture f;
    GameObject* other = f.world.Create("Scaled");
    Time::setTimeScale(0.1f);
    // SetUpdate(true) puts this tween on real time. The other one gets a tenth of the 1.1 s, so it
    // has covered only 0.11 of its way when this one is done.
    Tweens::LocalMoveX(f.t, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::LocalMoveX(other->transform(), 1.0f, 1.0f).SetEase(Ease::Linear);
    f.world.Frames(66);  // 1.1 s of real time
    Time::setTimeScale(1.0f);
    EXPECT_EQ(f.t.localPosition().x, 1.0f);
    EXPECT_NEAR(other->transform().localPosition().x, 0.11f, 0.01f);
}

TEST(Tween, SequenceAppendsAndInsertsOnOneLine) {
    Fixture f;
    GameObject* b = f.world.Create("B");
    std::vector<std::string> order;
    // The line of time: x1 runs from 0 to 1 s, x2 from 1 to 2 s, the inserted scale from 0.5 to
    // 0.75 s, and the callback fires at 1.2 s. Inserts that fit inside the line do not lengthen
    // it, so the duration stays 2 s, and the expected order is simply the order of those end
    // times.
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(f.t, 300.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { order.push_back("x1"); }));
    s.Append(Tweens::LocalMoveX(f.t, -300.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { order.push_back("x2"); }));
    s.Insert(0.5f, Tweens::Scale(b->transform(), 2.0f, 0.25f).OnComplete([&] { order.push_back("scale"); }));
    s.InsertCallback(1.2f, [&] { order.push_back("call"); });
    s.OnComplete([&] { order.push_back("seq"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    f.world.RunFor(0.4);
    EXPECT_EQ(b->transform().localScale().x, 1.0f);  // not started before 0.5 s
    f.world.RunFor(0.7);
    EXPECT_EQ(b->transform().localScale().x, 2.0f);
    // The second leg starts from where the first ended.
    EXPECT_NEAR(f.t.localPosition().x, 300.0f - 600.0f * 0.1f, 15.0f);
    f.world.RunFor(1.0);
    EXPECT_EQ(f.t.localPosition().x, -300.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"scale", "x1", "call", "x2", "seq"}));
    EXPECT_FALSE(s.IsActive());
}

TEST(Tween, EndlessYoyoSequenceSwingsBetweenItsEnds) {
    Fixture f;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(f.t, 300.0f, 1.0f).SetEase(Ease::Linear));
    s.Append(Tweens::LocalMoveX(f.t, -300.0f, 1.0f).SetEase(Ease::Linear));
    // The whole 2 s line turns round, not each leg: from 2 to 4 s the target goes from -300 back
    // through 300 to 0.
    s.SetLoops(-1, LoopType::Yoyo);
    f.world.RunFor(3.0);  // one second back from the end: at the turn point
    EXPECT_NEAR(f.t.localPosition().x, 300.0f, 12.0f);
    f.world.RunFor(1.0);  // back at the start of the line
    EXPECT_NEAR(f.t.localPosition().x, 0.0f, 12.0f);
    EXPECT_TRUE(s.IsActive());
    s.Kill();
    EXPECT_FALSE(s.IsActive());
}

TEST(Tween, TweensDieQuietlyWithTheirTarget) {
    Fixture f;
    bool done = false;
    Tween tw = Tweens::Scale(f.t, 3.0f, 1.0f).OnComplete([&] { done = true; });
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(f.t, 1.0f, 1.0f));
    f.world.Frames(3);
    // Both the plain tween and the one inside the sequence lose their target in mid-flight. From
    // here on f.go and f.t must not be touched, so the checks use only the handle and the runner.
    f.world.scene().Destroy(f.go);
    f.world.RunFor(2.0);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(done);
    EXPECT_EQ(f.world.scene().System<TweenRunner>().ActiveCount(), 0);
}

TEST(Tween, ASceneUnloadKillsEveryTweenEndlessOnesToo) {
    TestWorld world;
    GameObject* go = world.Create("Pulse");
    bool done = false;
    Tween endless = Tweens::Scale(go->transform(), 0.8f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    // Built from a getter and a setter, this tween has no target object whose destruction could
    // end it, so the unload must do so. Its 5 s fit inside the 6 s run below, so done would turn
    // true if it lived on.
    Tween loose = Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 5.0f).OnComplete([&] { done = true; });
    world.Frames(2);
    SceneManager::CreateEmptyScene("Next");
    EXPECT_FALSE(endless.IsActive());
    EXPECT_FALSE(loose.IsActive());
    endless.Kill(true);  // handles outlive the scene harmlessly
    world.RunFor(6.0);
    EXPECT_FALSE(done);
}

TEST(Tween, ZeroDurationFinishesAtOnce) {
    Fixture f;
    CanvasGroup* g = f.go->AddComponent<CanvasGroup>();
    int calls = 0;
    Tweens::Fade(*g, 0.0f, 0.0f).OnComplete([&] { ++calls; });
    f.world.Frame();
    EXPECT_EQ(g->alpha, 0.0f);
    EXPECT_EQ(calls, 1);
    // With nothing in it, the sequence must still finish within a frame instead of staying active
    // for good.
    Sequence empty = Tweens::NewSequence();
    f.world.Frame();
    EXPECT_FALSE(empty.IsActive());
}

TEST(Tween, ACallbackMayStartANewTweenOnTheSameTarget) {
    Fixture f;
    // The new tween is made from inside the completion of the old one, so the runner must cope
    // with an addition while it is still handling tweens, and ending the first must not take the
    // second with it.
    Tweens::LocalMoveX(f.t, 1.0f, 0.1f).OnComplete([&] { Tweens::LocalMoveX(f.t, 2.0f, 0.1f); });
    f.world.RunFor(0.5);
    EXPECT_EQ(f.t.localPosition().x, 2.0f);
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so the eases must stay consecutive, and one placed outside Linear
    // to InOutBounce would not be checked.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        EXPECT_EQ(Easing::Evaluate(Ease(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(Easing::Evaluate(Ease(e), 1.0f), 1.0f) << e;
        // Back and elastic eases may leave the range 0 to 1 on the way, hence the wider band.
        float mid = Easing::Evaluate(Ease(e), 0.5f);
        EXPECT_GT(mid, -0.5f) << e;
        EXPECT_LT(mid, 1.5f) << e;
    }
    EXPECT_NEAR(Easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(Ease::InOutBack, 0.5f), 0.5f, 1e-5f);
}

TEST(Tween, KillByTargetAndCanvasMoveAcrossParents) {
    Fixture f;
    RectTransform* r = f.go->AddComponent<RectTransform>();
    GameObject* other = f.world.Create("Other");
    Tween a = Tweens::Scale(f.t, 2.0f, 1.0f);
    Tween b = Tweens::AnchorPosX(*r, 5.0f, 1.0f);
    Tween c = Tweens::Scale(other->transform(), 2.0f, 1.0f);
    // Kill matches the exact target and returns how many it ended: a animates the Transform and
    // dies, while b animates the RectTransform of the same object and lives. KillAll takes the
    // whole object, so it finds b but leaves c on the other one.
    EXPECT_EQ(Tweens::Kill(f.t), 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    EXPECT_EQ(Tweens::KillAll(*f.go), 1);
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
    // An element under a moved, anchored parent flies to another element's place.
    GameObject* parent = f.world.Create("Parent");
    RectTransform* pr = parent->AddComponent<RectTransform>();
    pr->SetAnchoredPosition({100, 50});
    GameObject* child = f.world.Create("Child", &parent->transform());
    RectTransform* cr = child->AddComponent<RectTransform>();
    // Anchored to the parent's top right corner, the child has an anchored position that differs
    // from its canvas position, so CanvasMove must account for both the anchors and the parent's
    // offset to arrive.
    cr->anchorMin = cr->anchorMax = Vector2(1.0f);
    Tweens::CanvasMove(*cr, Vector2(-300, 700), 0.5f);
    f.world.RunFor(0.6);
    EXPECT_NEAR(cr->canvasPosition().x, -300.0f, 1e-3f);
    EXPECT_NEAR(cr->canvasPosition().y, 700.0f, 1e-3f);
}
