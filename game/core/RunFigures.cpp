/*
 * Keeps the run's figures by passing each count or measure to engine::RunStats under a handle made
 * once. The feeders write through the Count and Set methods, and the getters read the same handles
 * back, so this class holds no values of its own. Some figures add up, some keep the largest value
 * told, and some simply hold the last one. A few unlisted figures carry state from one call to the
 * next. The per-level rows depend on SetLevel having been called before a chase or an escape is
 * counted.
 */
#include "game/core/RunFigures.h"

#include <algorithm>

#include "engine/app/RunStats.h"

namespace game {

namespace {
using engine::RunStats;
using Kind = RunStats::Kind;

// Every figure's handle, declared in the report's order the first time any is used.
struct Figures {
    // Members are initialised in the order they are written, so moving a line here moves its
    // figure in the report.
    RunStats::Figure levelAtStart = RunStats::Declare("levelAtStart", Kind::Whole);
    RunStats::Figure levelAtEnd = RunStats::Declare("levelAtEnd", Kind::Whole);
    RunStats::Figure levelsCompleted = RunStats::Declare("levelsCompleted", Kind::Whole);
    RunStats::Figure racersWrecked = RunStats::Declare("racersWrecked", Kind::Whole);
    RunStats::Figure money = RunStats::Declare("money", Kind::Whole);
    RunStats::Figure civilCars = RunStats::Declare("civilCars", Kind::Whole);
    RunStats::Figure stuckEvents = RunStats::Declare("stuckEvents", Kind::Whole);
    RunStats::Figure jamCarSeconds = RunStats::Declare("jamCarSeconds", Kind::Seconds);
    RunStats::Figure standoffs = RunStats::Declare("standoffs", Kind::Whole);
    RunStats::Figure carsShown = RunStats::Declare("carsShown", Kind::Whole);
    RunStats::Figure shownInView = RunStats::Declare("shownInView", Kind::Whole);
    RunStats::Figure hiddenFrames = RunStats::Declare("carHiddenFrames", Kind::Whole);
    RunStats::Figure longestHidden = RunStats::Declare("longestHiddenSeconds", Kind::Seconds);
    RunStats::Figure playerStuck = RunStats::Declare("playerStuckSeconds", Kind::Seconds);
    RunStats::Figure playerStuckTotal = RunStats::Declare("playerStuckTotalSeconds", Kind::Seconds);
    RunStats::Figure playerFreed = RunStats::Declare("playerFreed", Kind::Whole);
    RunStats::Figure outsideWorldFrames = RunStats::Declare("outsideWorldFrames", Kind::Whole);
    RunStats::Figure flippedLongest = RunStats::Declare("flippedLongestSeconds", Kind::Seconds);
    RunStats::Figure chaseFrames = RunStats::Declare("chaseFrames", Kind::Whole);
    RunStats::Figure racerOffFrameFrames = RunStats::Declare("racerOffFrameFrames", Kind::Whole);
    RunStats::Figure wrecksOnScreen = RunStats::Declare("wrecksOnScreen", Kind::Whole);
    RunStats::Figure escapes = RunStats::Declare("escapes", Kind::Whole);
    RunStats::Figure levelSeconds = RunStats::Declare("levelSeconds", Kind::SecondsList);
    RunStats::Figure chasesByLevel = RunStats::Declare("chasesByLevel", Kind::Row);
    RunStats::Figure escapesByLevel = RunStats::Declare("escapesByLevel", Kind::Row);
    // The feeders' running state, reset with the run and never written.
    RunStats::Figure levelKnown = RunStats::Declare("levelKnown", Kind::Unlisted);
    // Length of the present unbroken stretch out of sight; back to 0 as soon as the car is seen.
    RunStats::Figure hiddenRun = RunStats::Declare("hiddenRunSeconds", Kind::Unlisted);
    // The length told last by CountPlayerStuck, from which the next call works out the growth.
    RunStats::Figure playerStretch = RunStats::Declare("playerStretchSeconds", Kind::Unlisted);
};

// The handles are made on the first call and shared by all later ones; Declare makes that call so
// that the figures exist even when nothing is ever counted.
const Figures& F() {
    static const Figures figures;
    return figures;
}

// A chase or an escape at the level set last; a level outside any sane table is not listed.
void CountAtLevel(RunStats::Figure row) {
    // Before the first SetLevel of a run this is 0, so the event is left out of the row.
    const long level = RunStats::whole(F().levelAtEnd);
    if (level < 1 || level > 1000) return;
    RunStats::AddAt(row, int(level));
}
}  // namespace

void RunFigures::Declare() {
    F();
}

// Adds up frames in an unbroken hidden stretch and keeps the longest. With frames of 0.5 s that
// are hidden, hidden, seen, hidden, the stretch goes 0.5, 1.0, 0, 0.5, the longest stays 1.0 and
// hiddenFrames ends at 3.
void RunFigures::CountCarSight(bool hidden, double seconds) {
    if (!hidden) {
        RunStats::SetSeconds(F().hiddenRun, 0.0);
        return;
    }
    RunStats::Add(F().hiddenFrames);
    RunStats::AddSeconds(F().hiddenRun, seconds);
    RunStats::SetSeconds(F().longestHidden,
                         std::max(RunStats::seconds(F().longestHidden), RunStats::seconds(F().hiddenRun)));
}

void RunFigures::SetLevel(int level) {
    // The flag, and not the level's value, tells whether this is the first call. SetLevel(3) and
    // then SetLevel(4) leave the start at 3 and the end at 4.
    if (!RunStats::whole(F().levelKnown)) RunStats::Set(F().levelAtStart, level);
    RunStats::Set(F().levelKnown, 1);
    RunStats::Set(F().levelAtEnd, level);
}

void RunFigures::CountLevelCompleted() {
    RunStats::Add(F().levelsCompleted);
}

void RunFigures::CountRacerWrecked() {
    RunStats::Add(F().racersWrecked);
}

// Holds the amount told last, not a sum, so the feeder passes the whole balance each time.
void RunFigures::SetMoney(int money) {
    RunStats::Set(F().money, money);
}

void RunFigures::SetCivilCars(int count) {
    RunStats::Set(F().civilCars, count);
}

void RunFigures::CountStuckEvent() {
    RunStats::Add(F().stuckEvents);
}

// Adds what it is given, so each call must pass only the new seconds: 1.5 and then 2.0 make 3.5.
// CountPlayerStuck, by contrast, is told the whole stretch so far.
void RunFigures::CountJamSeconds(double carSeconds) {
    RunStats::AddSeconds(F().jamCarSeconds, carSeconds);
}

void RunFigures::CountStandoff() {
    RunStats::Add(F().standoffs);
}

void RunFigures::CountCarShown(bool inView) {
    RunStats::Add(F().carsShown);
    // Counted on top of carsShown, so shownInView is a part of that figure and never exceeds it.
    if (inView) RunStats::Add(F().shownInView);
}

void RunFigures::CountPlayerStuck(double seconds) {
    RunStats::SetSeconds(F().playerStuck, std::max(RunStats::seconds(F().playerStuck), seconds));
    // Each stretch is told from its start, growing: what it grew by since the last telling
    // counts, and a telling no longer than the last is a new stretch, counted whole.
    const double stretch = RunStats::seconds(F().playerStretch);
    // Told 1, 2, 3 and then 1, the total grows by 1 each time and ends at 4, while the longest
    // stays 3. A new stretch must first be told at a length no longer than the last telling;
    // otherwise it is taken for more of the old one and only the difference is added.
    RunStats::AddSeconds(F().playerStuckTotal, seconds > stretch ? seconds - stretch : seconds);
    RunStats::SetSeconds(F().playerStretch, seconds);
}

void RunFigures::CountPlayerFreed() {
    RunStats::Add(F().playerFreed);
}

void RunFigures::CountOutsideWorldFrame() {
    RunStats::Add(F().outsideWorldFrames);
}

void RunFigures::CountFlipped(double seconds) {
    // Keeps the maximum, so the same stretch can be told again and again as it grows: 3, 5 and 2
    // leave 5.
    RunStats::SetSeconds(F().flippedLongest, std::max(RunStats::seconds(F().flippedLongest), seconds));
}

void RunFigures::CountChaseFrame(bool racerOffFrame) {
    RunStats::Add(F().chaseFrames);
    // The off-frame frames are a part of chaseFrames, which makes the two comparable as a share.
    if (racerOffFrame) RunStats::Add(F().racerOffFrameFrames);
}

void RunFigures::CountWreck(bool onScreen) {
    // A wreck off screen changes nothing here; the count of racers wrecked comes from
    // CountRacerWrecked, which is called separately.
    if (onScreen) RunStats::Add(F().wrecksOnScreen);
}

void RunFigures::CountEscape() {
    // The total counts each escape, even one whose level is not listed, so the row may add up to
    // less than this.
    RunStats::Add(F().escapes);
    CountAtLevel(F().escapesByLevel);
}

void RunFigures::CountChase() {
    // Chases have no total of their own; one at an unlisted level is not counted at all.
    CountAtLevel(F().chasesByLevel);
}

void RunFigures::CountLevelSeconds(double seconds) {
    // One entry per call, in the order the levels were completed; the entry does not say which
    // level it was.
    RunStats::Append(F().levelSeconds, seconds);
}

long RunFigures::hiddenFrames() {
    // Frame counts are returned as long, while the other whole figures are narrowed to int.
    return RunStats::whole(F().hiddenFrames);
}
double RunFigures::longestHiddenSeconds() {
    return RunStats::seconds(F().longestHidden);
}
int RunFigures::levelAtStart() {
    return int(RunStats::whole(F().levelAtStart));
}
int RunFigures::levelAtEnd() {
    return int(RunStats::whole(F().levelAtEnd));
}
int RunFigures::levelsCompleted() {
    return int(RunStats::whole(F().levelsCompleted));
}
int RunFigures::racersWrecked() {
    return int(RunStats::whole(F().racersWrecked));
}
int RunFigures::money() {
    return int(RunStats::whole(F().money));
}
int RunFigures::civilCars() {
    return int(RunStats::whole(F().civilCars));
}
int RunFigures::stuckEvents() {
    return int(RunStats::whole(F().stuckEvents));
}
double RunFigures::jamCarSeconds() {
    return RunStats::seconds(F().jamCarSeconds);
}
int RunFigures::standoffs() {
    return int(RunStats::whole(F().standoffs));
}
int RunFigures::carsShown() {
    return int(RunStats::whole(F().carsShown));
}
int RunFigures::shownInView() {
    return int(RunStats::whole(F().shownInView));
}
double RunFigures::playerStuckSeconds() {
    return RunStats::seconds(F().playerStuck);
}
double RunFigures::playerStuckTotalSeconds() {
    return RunStats::seconds(F().playerStuckTotal);
}
int RunFigures::playerFreed() {
    return int(RunStats::whole(F().playerFreed));
}
long RunFigures::outsideWorldFrames() {
    return RunStats::whole(F().outsideWorldFrames);
}
double RunFigures::flippedLongestSeconds() {
    return RunStats::seconds(F().flippedLongest);
}
long RunFigures::chaseFrames() {
    return RunStats::whole(F().chaseFrames);
}
long RunFigures::racerOffFrameFrames() {
    return RunStats::whole(F().racerOffFrameFrames);
}
int RunFigures::wrecksOnScreen() {
    return int(RunStats::whole(F().wrecksOnScreen));
}
int RunFigures::escapes() {
    return int(RunStats::whole(F().escapes));
}
const std::vector<int>& RunFigures::chasesByLevel() {
    // Refers to the row RunStats holds, so later chases show up in it; copy it to keep a snapshot.
    return RunStats::row(F().chasesByLevel);
}
const std::vector<int>& RunFigures::escapesByLevel() {
    return RunStats::row(F().escapesByLevel);
}
const std::vector<double>& RunFigures::levelSeconds() {
    return RunStats::list(F().levelSeconds);
}

}  // namespace game
