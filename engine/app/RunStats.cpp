#include "engine/app/RunStats.h"

#include <algorithm>

namespace engine {

void RunStats::CountFrame(double milliseconds) {
    frameMs_.push_back(milliseconds);
}

void RunStats::CountCarSight(bool hidden, double seconds) {
    if (!hidden) {
        hiddenRun_ = 0.0;
        return;
    }
    ++hiddenFrames_;
    hiddenRun_ += seconds;
    longestHidden_ = std::max(longestHidden_, hiddenRun_);
}

void RunStats::SetLevel(int level) {
    if (!levelKnown_) levelAtStart_ = level;
    levelKnown_ = true;
    levelAtEnd_ = level;
}

void RunStats::CountLevelCompleted() {
    ++levelsCompleted_;
}

void RunStats::CountRacerWrecked() {
    ++racersWrecked_;
}

void RunStats::SetMoney(int money) {
    money_ = money;
}

void RunStats::SetCivilCars(int count) {
    civilCars_ = count;
}

void RunStats::CountStuckEvent() {
    ++stuckEvents_;
}

void RunStats::CountJamSeconds(double carSeconds) {
    jamCarSeconds_ += carSeconds;
}

void RunStats::CountStandoff() {
    ++standoffs_;
}

void RunStats::CountCarShown(bool inView) {
    ++carsShown_;
    if (inView) ++shownInView_;
}

void RunStats::CountPlayerStuck(double seconds) {
    playerStuck_ = std::max(playerStuck_, seconds);
    // Each stretch is told from its start, growing: what it grew by since the last telling
    // counts, and a telling no longer than the last is a new stretch, counted whole.
    playerStuckTotal_ += seconds > playerStretch_ ? seconds - playerStretch_ : seconds;
    playerStretch_ = seconds;
}

void RunStats::CountPlayerFreed() {
    ++playerFreed_;
}

void RunStats::CountOutsideWorldFrame() {
    ++outsideWorldFrames_;
}

void RunStats::CountFlipped(double seconds) {
    flippedLongest_ = std::max(flippedLongest_, seconds);
}

void RunStats::CountChaseFrame(bool racerOffFrame) {
    ++chaseFrames_;
    if (racerOffFrame) ++racerOffFrameFrames_;
}

void RunStats::CountWreck(bool onScreen) {
    if (onScreen) ++wrecksOnScreen_;
}

void RunStats::CountAtLevel(std::vector<int>& counts) {
    if (levelAtEnd_ < 1 || levelAtEnd_ > 1000) return;  // a level outside any sane table is not listed
    if (counts.size() < size_t(levelAtEnd_)) counts.resize(size_t(levelAtEnd_), 0);
    ++counts[size_t(levelAtEnd_ - 1)];
}

void RunStats::CountEscape() {
    ++escapes_;
    CountAtLevel(escapesByLevel_);
}

void RunStats::CountChase() {
    CountAtLevel(chasesByLevel_);
}

void RunStats::CountLevelSeconds(double seconds) {
    levelSeconds_.push_back(seconds);
}

void RunStats::Reset() {
    frameMs_.clear();
    hiddenFrames_ = 0;
    hiddenRun_ = 0.0;
    longestHidden_ = 0.0;
    levelKnown_ = false;
    levelAtStart_ = levelAtEnd_ = 0;
    levelsCompleted_ = racersWrecked_ = money_ = civilCars_ = stuckEvents_ = 0;
    playerStuck_ = playerStuckTotal_ = playerStretch_ = flippedLongest_ = 0.0;
    jamCarSeconds_ = 0.0;
    standoffs_ = carsShown_ = shownInView_ = 0;
    playerFreed_ = 0;
    outsideWorldFrames_ = 0;
    chaseFrames_ = racerOffFrameFrames_ = 0;
    wrecksOnScreen_ = escapes_ = 0;
    levelSeconds_.clear();
    chasesByLevel_.clear();
    escapesByLevel_.clear();
}

}  // namespace engine
