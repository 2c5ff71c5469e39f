// The racer pointer: which racer, where on the screen, how big, what it says, and when.
#include <gtest/gtest.h>

#include "GuidanceFixture.h"
#include "engine/camera/GeometryUtility.h"
#include "engine/ui/Canvas.h"
#include "game/traffic/BlockingWall.h"
#include "game/vehicles/RacerChaser.h"

using namespace guidance_testing;

namespace {

class PointerTest : public GuidanceFixture {};

TEST_F(PointerTest, TheLabelGivesWholeMetresAndTheIconShrinksOnANearRacerInView) {
    // The scales fit a tenth of the distance held between 0.3 and 1: 6 m gives 0.6, 0.4 m is
    // raised to 0.3 and 12.9 m is cut to 1. The label drops the fraction, so 12.9 m reads 12m.
    struct Case {
        float distance;
        const char* label;
        float scale;
    } cases[] = {{12.9f, "12m", 1.0f}, {0.4f, "", 0.3f},     {3.0f, "", 0.3f},  // shrunk badge: no distance
                 {6.0f, "6m", 0.6f},   {10.0f, "10m", 1.0f}, {40.0f, "40m", 1.0f}};
    game::PointerManager* pointer = Pointer();
    RacerAI* racer = Racers(1)[0];
    pointer->nearestRacer = racer;
    player->transform().SetPosition(Vector3(0.0f, 0.0f, 20.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // The racer stands straight ahead of the player along z, so the difference in z is the
        // whole distance.
        racer->transform().SetPosition(Vector3(0.0f, 0.0f, 20.0f + c.distance));
        pointer->UpdatePointerPosition(true);
        EXPECT_TRUE(pointer->inCameraBounds);
        EXPECT_EQ(pointer->distanceText->text, c.label);
        EXPECT_NEAR(icon->transform().localScale().x, c.scale, 1e-5f);
    }
}

TEST_F(PointerTest, AnOffScreenRacerPutsThePointerOnTheEdgeItWouldBeSeenThrough) {
    struct Case {
        const char* what;
        Vector3 racer;
        // 0 is left, 1 is right and 3 is the top. It only picks which side of the screen is
        // measured below.
        int edge;
        float angle;  // of the icon about the screen's axis
    } cases[] = {
        {"far to the left", {-200.0f, 0.0f, 20.0f}, 0, 0.0f},
        {"far to the right", {200.0f, 0.0f, 20.0f}, 1, 180.0f},
        {"high above", {0.0f, 300.0f, 20.0f}, 3, -90.0f},
    };
    game::PointerManager* pointer = Pointer();
    RacerAI* racer = Racers(1)[0];
    pointer->nearestRacer = racer;
    player->transform().SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    engine::Canvas* canvas = Holder()->GetComponent<engine::RectTransform>()->canvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        racer->transform().SetPosition(c.racer);
        pointer->UpdatePointerPosition(true);
        EXPECT_FALSE(pointer->inCameraBounds);
        // Off the screen the icon keeps its full size, as the shrinking belongs to a near racer in
        // view.
        EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1.0f);
        // The turned x axes are compared instead of the angles, because 180 and -180 degrees are
        // the same turn written as different numbers. A dot product of 1 means they point the same
        // way.
        const Vector3 turned = icon->transform().rotation() * Vector3(1, 0, 0);
        const Vector3 expected = engine::Quat::Euler(0, 0, c.angle) * Vector3(1, 0, 0);
        EXPECT_NEAR(glm::dot(turned, expected), 1.0f, 1e-4f);
        // On the edge, moved in by the offset: the pointer stays on the screen.
        const engine::Vector2 at =
            canvas->CanvasToScreen(Holder()->GetComponent<engine::RectTransform>()->canvasPosition());
        const float w = float(camera->pixelWidth()), h = float(camera->pixelHeight());
        if (c.edge == 0) {
            EXPECT_NEAR(at.x, 70.0f, 1.0f);
        } else if (c.edge == 1) {
            EXPECT_NEAR(at.x, w - 70.0f, 1.0f);
        } else {
            // Screen y grows upwards here, so a racer high above puts the pointer 70 pixels below
            // h.
            EXPECT_NEAR(at.y, h - 70.0f, 1.0f);
        }
        EXPECT_GT(at.x, 0.0f);
        EXPECT_LT(at.x, w);
        EXPECT_GT(at.y, 0.0f);
        EXPECT_LT(at.y, h);
    }
}

TEST_F(PointerTest, ARacerBehindTheViewLeavesThroughASidePlaneNeverTheNearOrFarOne) {
    const auto planes = engine::GeometryUtility::CalculateFrustumPlanes(*camera);
    // Straight behind, behind and a little to the side, and behind and high up.
    for (const Vector3 behind : {Vector3(0.0f, 0.0f, -40.0f), Vector3(3.0f, 0.0f, -200.0f), Vector3(0, 40, -20)}) {
        const Vector3 player(0.0f, 0.0f, 5.0f);
        // The line of sight aims 2 m above the racer's position. It is normalised for the call, so
        // m comes back in metres along it.
        const Vector3 sight = behind + Vector3(0, 2, 0) - player;
        float m = 0.0f;
        // Starts outside the valid range, so an edge of 0 or more shows that the call has set it.
        int edge = -1;
        game::PointerManager::NearestSidePlane(planes, player, glm::normalize(sight), m, edge);
        EXPECT_GE(edge, 0);
        EXPECT_LE(edge, 3);
        // The side plane is crossed before the racer is reached, so the crossing lies between the
        // player and the racer.
        EXPECT_LT(m, glm::length(sight));
    }
}

TEST_F(PointerTest, OfTwoSidePlanesMetAtOneDistanceTheLowerIndexDecides) {
    std::array<engine::Plane, 6> planes;
    // Every side plane 5 m ahead, facing back: all are met at the same distance.
    for (engine::Plane& p : planes) p = engine::Plane(Vector3(0, 0, -1), Vector3(0, 0, 5));
    float m = 0.0f;
    int edge = -1;
    game::PointerManager::NearestSidePlane(planes, Vector3(0.0f), Vector3(0, 0, 1), m, edge);
    EXPECT_EQ(edge, 0);
    EXPECT_FLOAT_EQ(m, 5.0f);
    // With plane 0 moved to 50 m, planes 1, 2 and 3 still tie at 5 m, and the lowest of those
    // indices wins.
    planes[0] = engine::Plane(Vector3(0, 0, -1), Vector3(0, 0, 50));  // left now further away
    game::PointerManager::NearestSidePlane(planes, Vector3(0.0f), Vector3(0, 0, 1), m, edge);
    EXPECT_EQ(edge, 1);
    // Near and far are never used, however near.
    planes[0] = planes[1] = planes[2] = planes[3] = engine::Plane(Vector3(0, 0, 1), Vector3(0, 0, -5));
    // The side planes now lie 5 m behind the start, where a ray going forward does not meet them,
    // while the last two planes wait 1 m ahead as bait.
    planes[4] = planes[5] = engine::Plane(Vector3(0, 0, -1), Vector3(0, 0, 1));
    game::PointerManager::NearestSidePlane(planes, Vector3(0.0f), Vector3(0, 0, 1), m, edge);
    // With no side plane met, the distance is infinite and the edge is 0. The edge was 1 before
    // this call, so the 0 was written by it.
    EXPECT_TRUE(std::isinf(m));
    EXPECT_EQ(edge, 0);
}

TEST_F(PointerTest, TheNearestActiveWholeRacerIsChosenAndTiesGoToTheEarlierOne) {
    game::PointerManager* pointer = Pointer();
    std::vector<RacerAI*> racers = Racers(4);
    player->transform().SetPosition(Vector3(0.0f));
    racers[0]->transform().SetPosition(Vector3(30.0f, 0.0f, 0.0f));
    racers[1]->transform().SetPosition(Vector3(0.0f, 0.0f, 20.0f));
    racers[2]->transform().SetPosition(Vector3(-20.0f, 0.0f, 0.0f));  // as near as racer 1, registered later
    // The closest of all at 5 m, but switched off on the next line, so it must be passed over.
    racers[3]->transform().SetPosition(Vector3(0.0f, 0.0f, 5.0f));
    racers[3]->gameObject().SetActive(false);
    pointer->UpdateNearestRacer();
    EXPECT_EQ(pointer->nearestRacer, racers[1]);
    racers[1]->isDestroyed = true;
    pointer->UpdateNearestRacer();
    EXPECT_EQ(pointer->nearestRacer, racers[2]);
    for (RacerAI* r : racers) r->gameObject().SetActive(false);
    // With no candidate left the search has to clear the old target, not keep racer 2.
    pointer->UpdateNearestRacer();
    EXPECT_FALSE(pointer->nearestRacer);
}

TEST_F(PointerTest, ThePointerJumpsWhenShownThenClosesAFractionOfTheGapEachStep) {
    game::PointerManager* pointer = Pointer();
    RacerAI* racer = Racers(1)[0];
    pointer->nearestRacer = racer;
    player->transform().SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    // The two rates: 0.4 of the gap per step for a racer in view, and 0.1 for one off the screen,
    // here far to the right.
    for (const auto& [where, fraction] : {std::pair{Vector3(0, 0, 40), 0.4f}, std::pair{Vector3(300, 0, 20), 0.1f}}) {
        racer->transform().SetPosition(where);
        pointer->pointerPosition = Vector3(0.0f);
        pointer->UpdatePointerPosition(true);
        // The jump tells where the goal is. The position then goes back to zero, so each eased
        // step can be checked as a share of that goal.
        const Vector3 target = pointer->pointerPosition;
        pointer->pointerPosition = Vector3(0.0f);
        pointer->UpdatePointerPosition(false);
        EXPECT_NEAR(pointer->pointerPosition.x, target.x * fraction, 1e-2f);
        EXPECT_NEAR(pointer->pointerPosition.y, target.y * fraction, 1e-2f);
        pointer->UpdatePointerPosition(false);
        // Each step leaves 1 - fraction of the gap, so two steps cover 1 - 0.6 * 0.6 = 0.64 of it
        // in view and 1 - 0.9 * 0.9 = 0.19 off the screen.
        EXPECT_NEAR(pointer->pointerPosition.x, target.x * (1.0f - (1.0f - fraction) * (1.0f - fraction)), 1e-2f);
    }
}

TEST_F(PointerTest, ItShowsFifteenSecondsInAndAgainFifteenSecondsAfterAChase) {
    game::PointerManager* pointer = Pointer();
    Racers(2);
    world.Frame();
    EXPECT_FALSE(Holder()->activeSelf());
    // The checks at about 14.8 s and 15.2 s close in on the 15 s delay from both sides.
    world.RunFor(14.8);
    EXPECT_FALSE(Holder()->activeSelf());
    world.RunFor(0.4);
    EXPECT_TRUE(Holder()->activeSelf());
    EXPECT_TRUE(pointer->initialized);
    ASSERT_TRUE(pointer->nearestRacer);

    game::RacerChaser::OnChaseStarted.Raise();
    // No frame is run in between: the event itself hides the pointer.
    EXPECT_FALSE(Holder()->activeSelf());
    world.RunFor(3.0);
    game::RacerChaser::OnChaseEnded.Raise();
    // The end of a chase drops the target at once, so the next show chooses afresh.
    EXPECT_FALSE(pointer->nearestRacer);
    world.RunFor(14.8);
    EXPECT_FALSE(Holder()->activeSelf());
    // A second end (no chase running) restarts the wait instead of adding a second one.
    game::RacerChaser::OnChaseEnded.Raise();
    // By now about 29.6 s have passed since the first end. A wait still counting from there would
    // have shown the pointer, so staying hidden proves that it was replaced.
    world.RunFor(14.8);
    EXPECT_FALSE(Holder()->activeSelf());
    world.RunFor(0.4);
    EXPECT_TRUE(Holder()->activeSelf());
}

TEST_F(PointerTest, AChaseDuringTheWaitCancelsIt) {
    Pointer();
    Racers(1);
    world.RunFor(12.0);
    game::RacerChaser::OnChaseStarted.Raise();
    // This reaches 22 s, well past the 15 s at which the pointer would have come out. No chase end
    // is raised, so no new wait begins.
    world.RunFor(10.0);
    EXPECT_FALSE(Holder()->activeSelf());
}

TEST_F(PointerTest, AHiddenOrWreckedTargetIsDroppedForTheNextNearest) {
    game::PointerManager* pointer = Pointer();
    std::vector<RacerAI*> racers = Racers(2);
    player->transform().SetPosition(Vector3(0.0f));
    racers[0]->transform().SetPosition(Vector3(0.0f, 0.0f, 20.0f));
    racers[1]->transform().SetPosition(Vector3(0.0f, 0.0f, 60.0f));
    world.RunFor(15.2);
    ASSERT_EQ(pointer->nearestRacer, racers[0]);

    racers[0]->isDestroyed = true;
    // A wrecked target is replaced within a few frames, without waiting for a slower search.
    world.RunFor(0.05);
    EXPECT_EQ(pointer->nearestRacer, racers[1]);
    EXPECT_TRUE(Holder()->activeSelf());

    // The player changes district and the racers there hide: nothing left, so it hides and polls.
    racers[1]->gameObject().SetActive(false);
    game::BlockingWall::OnChangeArea.Raise(AreaType::Suburbs);
    world.RunFor(0.05);
    EXPECT_FALSE(pointer->nearestRacer);
    EXPECT_FALSE(Holder()->activeSelf());
    racers[1]->gameObject().SetActive(true);
    // No event announces that the racer is back, so only the polling can find it, and 5.1 s must
    // be enough for that.
    world.RunFor(5.1);
    EXPECT_EQ(pointer->nearestRacer, racers[1]);
    EXPECT_TRUE(Holder()->activeSelf());
}

}  // namespace
