/*
 * Pins down when a component's routines resume, stop and fail. Timer holds the sample coroutines
 * and records their progress in steps and marks; a test starts them with StartRoutine and then
 * steps the TestWorld's frames. Starting runs a routine at once up to its first co_await, so the
 * expected counts are one for the start plus one for each frame that resumes it. Time scale is
 * changed through the static Time, and the scene's routine count shows that stopped routines are
 * really gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class Timer : public Component {
public:
    std::vector<double> marks;  // game time at each resume
    int steps = 0;
    bool stopSelf = false;

    Routine WaitGame(float seconds) {
        co_await Wait::Seconds(seconds);
        marks.push_back(Time::timeAsDouble());
    }
    Routine WaitReal(float seconds) {
        co_await Wait::Realtime(seconds);
        // This mark is in real seconds, unlike the one from WaitGame.
        marks.push_back(Time::realtimeAsDouble());
    }
    // Without the wait the loop would never hand control back to the frame.
    Routine Forever() {
        for (;;) {
            ++steps;
            co_await Wait::NextFrame();
        }
    }
    Routine ZeroWaits() {
        for (int i = 0; i < 1000; ++i) {
            ++steps;
            // Alternates -1 and 0 seconds, beginning with -1. If such a wait did not yield, all
            // 1000 rounds would run in one go.
            co_await Wait::Seconds(i % 2 ? 0.0f : -1.0f);
        }
    }
    Routine StopsEverythingFromInside() {
        ++steps;
        co_await Wait::NextFrame();
        StopAllRoutines();
        ++steps;  // runs: a routine finishes its current step
        co_await Wait::NextFrame();
        ++steps;  // never reached
    }
    Routine Child() {
        co_await Wait::Seconds(0.5f);
        // Child and Parent leave fixed numbers instead of times, because only their order matters.
        marks.push_back(1.0);
    }
    Routine Parent() {
        co_await Child();
        marks.push_back(2.0);
    }
    Routine Throws() {
        co_await Wait::NextFrame();
        // Thrown after a wait, so the exception comes up while the scene resumes the routine and
        // not inside StartRoutine.
        throw std::runtime_error("routine failed");
    }
};

TEST(Routine, SecondsFollowGameTimeUnderTimeScale) {
    TestWorld world;
    auto* t = world.Create("T")->AddComponent<Timer>();
    Time::setTimeScale(0.1f);
    t->StartRoutine(t->WaitGame(1.0f));
    world.RunFor(0.5);  // half a second of game time = 5 s of frames
    EXPECT_TRUE(t->marks.empty());
    EXPECT_GT(Time::realtimeAsDouble(), 4.9);
    world.RunFor(0.6);
    ASSERT_EQ(t->marks.size(), 1u);
    EXPECT_NEAR(t->marks[0], 1.0, 0.01);
    // 0.5 + 0.6 = 1.1 game seconds at a scale of 0.1 take 11 real ones.
    EXPECT_NEAR(Time::realtimeAsDouble(), 11.0, 0.2);  // ten real seconds per game second
}

TEST(Routine, RealtimeIgnoresTimeScale) {
    TestWorld world;
    auto* t = world.Create("T")->AddComponent<Timer>();
    Time::setTimeScale(0.1f);
    t->StartRoutine(t->WaitReal(0.2f));
    world.Frames(11);  // 0.183 s
    EXPECT_TRUE(t->marks.empty());
    world.Frames(2);
    ASSERT_EQ(t->marks.size(), 1u);
    // The wait can only end on a frame, so the mark may be up to one frame late.
    EXPECT_NEAR(t->marks[0], 0.2, 1.0 / 60 + 1e-6);
    // 13 frames of 1/60 s at a scale of 0.1 are about 0.022 s of game time.
    EXPECT_LT(Time::timeAsDouble(), 0.03);
}

TEST(Routine, ZeroAndNegativeWaitsYieldAFrameEach) {
    TestWorld world;
    auto* t = world.Create("T")->AddComponent<Timer>();
    t->StartRoutine(t->ZeroWaits());
    EXPECT_EQ(t->steps, 1);
    world.Frames(5);
    // One step at the start and one in each of the 5 frames.
    EXPECT_EQ(t->steps, 6);
}

TEST(Routine, DeactivationStopsRoutinesAndDisablingDoesNot) {
    TestWorld world;
    GameObject* go = world.Create("T");
    auto* t = go->AddComponent<Timer>();
    RoutineHandle h = t->StartRoutine(t->Forever());
    world.Frames(3);
    EXPECT_EQ(t->steps, 4);
    t->SetEnabled(false);
    world.Frames(2);
    EXPECT_EQ(t->steps, 6);  // a disabled component's routines go on
    go->SetActive(false);
    // Deactivation stops the routine at once, with no frame in between.
    EXPECT_FALSE(h.IsRunning());
    go->SetActive(true);
    world.Frames(3);
    EXPECT_EQ(t->steps, 6);  // stopped for good, not paused
    EXPECT_EQ(world.scene().routines().Count(), 0);
}

TEST(Routine, StartOnInactiveObjectIsRefusedWithAWarning) {
    TestWorld world;
    GameObject* go = world.Create("Sleeper");
    auto* t = go->AddComponent<Timer>();
    go->SetActive(false);
    EXPECT_FALSE(t->StartRoutine(t->Forever()).IsRunning());
    EXPECT_TRUE(world.log().Contains("Warning: Routine of Timer on 'Sleeper' not started"));
}

TEST(Routine, StopAllRoutinesFromInsideARoutine) {
    TestWorld world;
    auto* t = world.Create("T")->AddComponent<Timer>();
    // Started first, so it is resumed first and gets its step in before the other routine stops
    // everything; the other way round the total would be 3.
    t->StartRoutine(t->Forever());
    t->StartRoutine(t->StopsEverythingFromInside());
    world.Frames(4);
    EXPECT_EQ(t->steps, 1 + 1 + 1 + 1);  // Forever: start + 1 frame; the other: 2 steps
    EXPECT_EQ(world.scene().routines().Count(), 0);
}

TEST(Routine, AwaitingARoutineWaitsForItsEnd) {
    TestWorld world;
    auto* t = world.Create("T")->AddComponent<Timer>();
    t->StartRoutine(t->Parent());
    world.RunFor(0.45);
    EXPECT_TRUE(t->marks.empty());
    world.RunFor(0.1);
    // One more frame leaves room for the parent to go on after its child has ended.
    world.Frame();
    EXPECT_EQ(t->marks, (std::vector<double>{1.0, 2.0}));
}

TEST(Routine, DiesWithItsComponent) {
    TestWorld world;
    GameObject* go = world.Create("T");
    auto* t = go->AddComponent<Timer>();
    RoutineHandle h = t->StartRoutine(t->Forever());
    Destroy(t);
    // Destroy only takes effect at the end of a frame.
    world.Frame();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(world.scene().routines().Count(), 0);
}

TEST(Routine, ExceptionEndsTheRoutineAndIsLogged) {
    TestWorld world;
    auto* t = world.Create("Thrower")->AddComponent<Timer>();
    RoutineHandle h = t->StartRoutine(t->Throws());
    // The first frame resumes the routine and it throws; the second shows that the world still
    // runs.
    world.Frames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(world.log().Contains("Error: Timer on 'Thrower' threw in a routine: routine failed"));
}

TEST(Routine, FixedStepAndEndOfFrameWaits) {
    TestWorld world;
    class Stepper : public Component {
    public:
        int fixed = 0, ends = 0;
        Routine Fixed() {
            for (;;) {
                co_await Wait::FixedStep();
                ++fixed;
            }
        }
        Routine Ends() {
            for (;;) {
                co_await Wait::EndOfFrame();
                ++ends;
            }
        }
    };
    auto* s = world.Create("S")->AddComponent<Stepper>();
    s->StartRoutine(s->Fixed());
    s->StartRoutine(s->Ends());
    // Both loops wait before they count, so starting them adds nothing: 10 frames of 0.04 s give
    // 10 * 2 = 20 fixed steps and 10 frame ends.
    world.Frames(10, 0.04);  // two fixed steps a frame
    EXPECT_EQ(s->fixed, 20);
    EXPECT_EQ(s->ends, 10);
}

}  // namespace
