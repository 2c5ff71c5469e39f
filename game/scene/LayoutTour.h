#pragma once
// `carchase --layout-check`: plays the game offscreen at each window size a player may have
// (phones both ways up, a desktop window) and runs the layout check on every screen and state
// it passes through: the splash, the garage at each lesson, the road with its hints, focusing,
// the hit window, a wreck, an escape, the level passed, and the settings, the testers' panel and
// the pause card opened over the garage and the road. Once from a first start (the lessons), once
// at the level with the most racers (the longest progress bar), and with the hints for touch and
// for keys; and all of it again with the texts at 125 and 150 %. Prints each fault once with where
// it was found.
#include <string>
#include <vector>

namespace game {

class LayoutTour {
public:
    struct Size {
        int width, height;
    };
    // The window sizes the check plays at, and the text sizes (percent) at each.
    static const std::vector<Size>& Sizes();
    static const std::vector<int>& TextSizes();
    // Runs the whole tour; prints the faults to standard output. Returns 0 when there are none,
    // 1 when there are. With a folder for pictures (--screenshot DIR) it draws the game too, at a
    // tall and a wide phone only, and keeps a picture of each state the first time it is seen.
    // `textSize` (percent) checks at that text size only; 0 at each of TextSizes().
    static int Run(const std::string& picturesDir = {}, int textSize = 0);
    // One play at one size from a fresh save at `level` (1: a first start, lessons and all);
    // appends "WxH state: fault" lines, each fault once.
    static void Play(const Size& size, int level, bool touch, double gameSeconds, std::vector<std::string>& faults,
                     const std::string& picturesDir = {}, int textSize = 100);
};

}  // namespace game
