#pragma once
// What a run has done, for the run report (--report): frame times, the player's level and
// money, wrecks, traffic, stuck cars and how often the car was out of sight. Each figure has
// exactly one feeder that writes it here (the frame loop, the chase camera, the game's progress,
// the traffic); a figure whose feeder is not part of the game yet stays 0. Class-wide, so it
// lives across scene reloads for the whole run.
#include <vector>

namespace engine {

class RunStats {
public:
    // Frame loop: one finished frame and the main-thread milliseconds it took.
    static void CountFrame(double milliseconds);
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
    // time the game freed it, each frame in
    // which some car stood outside the map or below the ground, and the length of a stretch in
    // which some car lay on its roof or side (the longest is kept).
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

    static long frames() { return long(frameMs_.size()); }
    static const std::vector<double>& frameMilliseconds() { return frameMs_; }
    static long hiddenFrames() { return hiddenFrames_; }
    static double longestHiddenSeconds() { return longestHidden_; }
    static int levelAtStart() { return levelAtStart_; }
    static int levelAtEnd() { return levelAtEnd_; }
    static int levelsCompleted() { return levelsCompleted_; }
    static int racersWrecked() { return racersWrecked_; }
    static int money() { return money_; }
    static int civilCars() { return civilCars_; }
    static int stuckEvents() { return stuckEvents_; }
    static double jamCarSeconds() { return jamCarSeconds_; }
    static int standoffs() { return standoffs_; }
    static int carsShown() { return carsShown_; }
    static int shownInView() { return shownInView_; }
    static double playerStuckSeconds() { return playerStuck_; }
    static double playerStuckTotalSeconds() { return playerStuckTotal_; }
    static int playerFreed() { return playerFreed_; }
    static long outsideWorldFrames() { return outsideWorldFrames_; }
    static double flippedLongestSeconds() { return flippedLongest_; }
    static long chaseFrames() { return chaseFrames_; }
    static long racerOffFrameFrames() { return racerOffFrameFrames_; }
    static int wrecksOnScreen() { return wrecksOnScreen_; }
    static int escapes() { return escapes_; }
    static const std::vector<double>& levelSeconds() { return levelSeconds_; }
    // Chases and escapes per level: element n - 1 counts level n's.
    static const std::vector<int>& chasesByLevel() { return chasesByLevel_; }
    static const std::vector<int>& escapesByLevel() { return escapesByLevel_; }

    // Back to nothing counted (the start of a run; tests).
    static void Reset();

private:
    static inline std::vector<double> frameMs_;
    static inline long hiddenFrames_ = 0;
    static inline double hiddenRun_ = 0.0;
    static inline double longestHidden_ = 0.0;
    static inline bool levelKnown_ = false;
    static inline int levelAtStart_ = 0;
    static inline int levelAtEnd_ = 0;
    static inline int levelsCompleted_ = 0;
    static inline int racersWrecked_ = 0;
    static inline int money_ = 0;
    static inline int civilCars_ = 0;
    static inline int stuckEvents_ = 0;
    static inline double jamCarSeconds_ = 0.0;
    static inline int standoffs_ = 0;
    static inline int carsShown_ = 0;
    static inline int shownInView_ = 0;
    static inline double playerStuck_ = 0.0;
    static inline double playerStuckTotal_ = 0.0;
    static inline double playerStretch_ = 0.0;  // the stretch being told: a shorter one is a new stretch
    static inline int playerFreed_ = 0;
    static inline long outsideWorldFrames_ = 0;
    static inline double flippedLongest_ = 0.0;
    static inline long chaseFrames_ = 0;
    static inline long racerOffFrameFrames_ = 0;
    static inline int wrecksOnScreen_ = 0;
    static inline int escapes_ = 0;
    static inline std::vector<double> levelSeconds_;
    static inline std::vector<int> chasesByLevel_;
    static inline std::vector<int> escapesByLevel_;
    static void CountAtLevel(std::vector<int>& counts);
};

}  // namespace engine
