#pragma once
// The game's figures in the run report (--report), named and kept through engine::RunStats:
// the player's level and money, wrecks, traffic, stuck cars, how often the car was out of sight
// and how the chases went. Each figure has exactly one feeder that writes it here (the chase
// camera, the game's progress, the traffic, the rescue); a figure whose feeder is not part of
// a run stays 0. The report lists them in the order Declare gives them.
#include <vector>

namespace game {

class RunFigures {
public:
    // Declares every figure with engine::RunStats (once; each call below does it too), so every
    // report lists them all.
    static void Declare();

    // Chase camera, once a frame: whether the line from the camera to the car was blocked and the
    // frame's length in seconds.
    static void CountCarSight(bool hidden, double seconds);
    // Game progress.
    static void SetLevel(int level);  // the first call also sets the level at start
    static void CountLevelCompleted();
    static void CountRacerWrecked();
    static void SetMoney(int money);
    // Traffic.
    static void SetCivilCars(int count);
    static void CountStuckEvent();
    // The seconds a car spent jammed (kept near one spot for over 2 minutes by anything but a red
    // signal at the head of its queue), each standoff (two cars facing each other, stopped, for
    // over 20 s), and each civil car shown again after a chase, with whether it came into the
    // camera's view.
    static void CountJamSeconds(double carSeconds);
    static void CountStandoff();
    static void CountCarShown(bool inView);
    // The player's car and the world: the length of a stretch in which the player was trying to
    // drive and got nowhere, told as it grows (the longest is kept, and the stretches' sum), each
    // time the game freed it, each frame in which some car stood outside the map or below the
    // ground, and the length of a stretch in which some car lay on its roof or side (the longest
    // is kept).
    static void CountPlayerStuck(double seconds);
    static void CountPlayerFreed();
    static void CountOutsideWorldFrame();
    static void CountFlipped(double seconds);
    // The chase on screen: each frame of a chase, and whether the chased racer's centre was off
    // the screen or under the hit window in it; each wreck, and whether it happened on screen;
    // each chase that ended with the racer getting away; the game seconds a completed level took.
    static void CountChaseFrame(bool racerOffFrame);
    static void CountWreck(bool onScreen);
    static void CountEscape();
    // A chase started, at the level set last.
    static void CountChase();
    static void CountLevelSeconds(double seconds);

    static long hiddenFrames();
    static double longestHiddenSeconds();
    static int levelAtStart();
    static int levelAtEnd();
    static int levelsCompleted();
    static int racersWrecked();
    static int money();
    static int civilCars();
    static int stuckEvents();
    static double jamCarSeconds();
    static int standoffs();
    static int carsShown();
    static int shownInView();
    static double playerStuckSeconds();
    static double playerStuckTotalSeconds();
    static int playerFreed();
    static long outsideWorldFrames();
    static double flippedLongestSeconds();
    static long chaseFrames();
    static long racerOffFrameFrames();
    static int wrecksOnScreen();
    static int escapes();
    // Chases and escapes per level: element n - 1 counts level n's.
    static const std::vector<int>& chasesByLevel();
    static const std::vector<int>& escapesByLevel();
    static const std::vector<double>& levelSeconds();
};

}  // namespace game
