/*
 * Turns the command line into a LaunchOptions or one error message. ParseCommandLine walks the
 * arguments once, left to right, and the first bad one ends the walk, so options read before it
 * remain in the result beside the error. Numbers go through two strict helpers that refuse a text
 * unless the whole of it is a number. Rules that join two options wait until the walk is over,
 * because the options may come in either order. Nothing here prints or exits; that is left to the
 * caller, who has the error and the help flag to go by.
 */
#include "engine/app/LaunchOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {

std::string Usage() {
    return "usage: carchase [options]\n"
           "  --headless          run without a window or sound, as fast as possible\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --data-dir DIR      keep the save file and the log in DIR\n"
           "  --seed N            seed the random source (a non-negative integer)\n"
           "  --level N           start on the road at level N, skipping the garage (the save\n"
           "                      keeps its own level until a level is passed)\n"
           "  --screenshot FILE   write the last frame to FILE as PNG\n"
           "  --report FILE       write the run report (JSON) to FILE at exit\n"
           "  --record FILE       write the run's input to FILE as it plays, to replay it exactly\n"
           "  --replay FILE       play a recorded run again from its own start (headless or in\n"
           "                      the window); needs a new or empty --data-dir when one is given\n"
           "  --width W           window width in pixels (default 540)\n"
           "  --height H          window height in pixels (default 960)\n"
           "  --fps N             cap the window at N frames a second (default 60; 0: uncapped)\n"
           "  --autopilot         let the bot play\n"
           "  --bot NAME          let a bot play: autopilot (as --autopilot), newcomer (a first-time player)\n"
           "                      or human (a player who knows the way, with a person's timing)\n"
           "  --stats-every S     log the scene's objects, tweens and routines every S game seconds\n"
           "  --screenshot-every S  with --screenshot FILE.png: also FILE-T.png every S game seconds\n"
           "  --ui-demo           show the UI widget demo\n"
           "  --check-city        check the city map and exit\n"
           "  --layout-check      play every screen at five window sizes offscreen, list what\n"
           "                      leaves the screen or overlaps, exit 1 if anything does\n"
           "                      (with --screenshot DIR: a picture of each state there),\n"
           "                      with the texts at 100, 125 and 150 %\n"
           "  --text-size P       with --layout-check: check at text size P only (100, 125 or 150)\n"
           "  --crossing-view     the camera looks down on the longest queue of cars at a red signal\n"
           "                      (for pictures of the traffic; the game plays as it would)\n"
           "  --verbose           also show the log's info lines on standard error (it shows\n"
           "                      warnings and errors only; carchase.log keeps every line)\n"
           "  --help              show this help\n";
}

namespace {
// A headless frame (1/60 s), less a hair so that 1/60 written out to four places still counts.
constexpr double kOneFrame = 1.0 / 60.0 - 1e-4;
// Takes what strtod takes, so "2.5" and "1e3" both pass. The end pointer must reach the end of the
// text, which refuses "5s"; errno catches an overflow such as "1e999", and isfinite catches "inf"
// and "nan", which strtod reads without complaint. `out` is written only on success.
bool ParseNonNegative(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v) || v < 0.0) return false;
    out = v;
    return true;
}
// Accepts plain decimal digits up to and including `max`. The digits are checked first because
// strtoull alone would skip leading spaces and turn "-1" into a huge positive number. A number too
// long for 64 bits sets errno, so it fails rather than being clamped. `out` is untouched on
// failure.
bool ParseInteger(const std::string& text, unsigned long long max, unsigned long long& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || v > max) return false;
    out = v;
    return true;
}
}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    CommandLineResult r;
    LaunchOptions& o = r.options;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Takes the next argument as the value of the current flag and moves `i` past it, so the
        // loop does not read it as an option. It is taken whatever it looks like: in `--seconds
        // --headless` the second word is the value, and the number check then refuses it. On false
        // the error is already set and the caller only has to return.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                r.error = flag + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        // Help does not stop the walk, so a bad option after it still yields an error.
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--autopilot") {
            o.autopilot = true;
            // The last bot option wins: `--bot human --autopilot` leaves only autopilot on.
            o.newcomer = o.human = false;
        } else if (flag == "--bot") {
            if (!value(v)) return r;
            if (v != "autopilot" && v != "newcomer" && v != "human") {
                r.error = "--bot needs a bot's name, autopilot, newcomer or human, not '" + v + "'";
                return r;
            }
            // The name was checked above, so exactly one of the three flags ends up true and an
            // earlier choice is cleared.
            o.autopilot = v == "autopilot";
            o.newcomer = v == "newcomer";
            o.human = v == "human";
        } else if (flag == "--verbose") {
            o.verbose = true;
        } else if (flag == "--ui-demo") {
            o.uiDemo = true;
        } else if (flag == "--check-city") {
            o.checkCity = true;
        } else if (flag == "--layout-check") {
            o.layoutCheck = true;
        } else if (flag == "--crossing-view") {
            o.crossingView = true;
        } else if (flag == "--seconds") {
            if (!value(v)) return r;
            double s;
            // Zero passes here, unlike for the intervals further down.
            if (!ParseNonNegative(v, s)) {
                r.error = "--seconds needs a non-negative number, not '" + v + "'";
                return r;
            }
            // The limit itself is allowed: 10 * 365 * 24 * 3600 = 315360000 s passes, and anything
            // above it is refused.
            if (s > LaunchOptions::kMaxSeconds) {
                r.error = "--seconds " + v + " is more game time than a run can reach (at most ten years, " +
                          std::to_string(static_cast<long long>(LaunchOptions::kMaxSeconds)) + " s)";
                return r;
            }
            o.seconds = s;
        } else if (flag == "--stats-every" || flag == "--screenshot-every") {
            if (!value(v)) return r;
            double s;
            // Both intervals must be above zero. The helper lets 0 through, hence the second test,
            // which is reached only once `s` has been set.
            if (!ParseNonNegative(v, s) || s <= 0.0) {
                r.error = flag + " needs a positive number of seconds, not '" + v + "'";
                return r;
            }
            // kOneFrame is about 0.016567, so 0.0167 and the cut-off 0.0166 both pass, while
            // 0.0165 is refused. Statistics have no such lower limit.
            if (flag == "--screenshot-every" && s < kOneFrame) {  // a picture a frame is the most there can be
                r.error = "--screenshot-every " + v + " is less than a frame (at least 1/60 s, 0.0167)";
                return r;
            }
            (flag == "--stats-every" ? o.statsEvery : o.screenshotEvery) = s;
        } else if (flag == "--seed") {
            if (!value(v)) return r;
            unsigned long long n;
            // The maximum is 4294967295, the largest 32-bit value, so the cast to uint32_t below
            // loses nothing.
            if (!ParseInteger(v, 0xffffffffULL, n)) {
                r.error = "--seed needs a non-negative integer below 2^32, not '" + v + "'";
                return r;
            }
            o.seed = uint32_t(n);
        } else if (flag == "--text-size") {
            if (!value(v)) return r;
            // Compared as text, so "0100" or "125.0" is refused too, and stoi below can only meet
            // one of three valid numbers.
            if (v != "100" && v != "125" && v != "150") {
                r.error = "--text-size needs 100, 125 or 150 (percent), not '" + v + "'";
                return r;
            }
            o.layoutTextSize = std::stoi(v);
        } else if (flag == "--level") {
            if (!value(v)) return r;
            unsigned long long n;
            // `n` is read only after a successful parse, since || stops at the first failure. The
            // upper bound of 100000 keeps the value well inside an int.
            if (!ParseInteger(v, 100000, n) || n < 1) {
                r.error = "--level needs a level number from 1 up, not '" + v + "'";
                return r;
            }
            o.level = int(n);
        } else if (flag == "--width" || flag == "--height") {
            if (!value(v)) return r;
            unsigned long long n;
            // Both ends are included: 16 and 16384 pass, 15 and 16385 do not. Width and height are
            // checked separately, so any shape of window within these bounds is accepted.
            if (!ParseInteger(v, 16384, n) || n < 16) {
                r.error = flag + " needs a whole number of pixels from 16 to 16384, not '" + v + "'";
                return r;
            }
            (flag == "--width" ? o.width : o.height) = int(n);
        } else if (flag == "--fps") {
            if (!value(v)) return r;
            unsigned long long n;
            // Zero is a valid answer here and means uncapped, so there is no lower check as there
            // is for the level or the window size.
            if (!ParseInteger(v, 1000, n)) {
                r.error = "--fps needs a whole number of frames a second from 0 (uncapped) to 1000, not '" + v + "'";
                return r;
            }
            o.fps = int(n);
            // Tells an explicit `--fps 60` from the default of 60; only the explicit one overrides
            // the game's own request.
            o.fpsGiven = true;
        } else if (flag == "--data-dir") {
            if (!value(v)) return r;
            // An empty argument, as an unset shell variable in quotes gives, is refused. An empty
            // dataDir means the default folder, so the run would otherwise quietly use that one.
            if (v.empty()) {
                r.error = "--data-dir needs a folder";
                return r;
            }
            o.dataDir = v;
        } else if (flag == "--screenshot") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--screenshot needs a file name";
                return r;
            }
            o.screenshot = v;
        } else if (flag == "--report" || flag == "--record" || flag == "--replay") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = flag + " needs a file name";
                return r;
            }
            (flag == "--report" ? o.report : flag == "--record" ? o.record : o.replay) = v;
        } else {
            r.error = "unknown option '" + flag + "'";
            return r;
        }
    }
    // Checked after the loop so that `--screenshot-every 5 --screenshot a.png` is as good as the
    // reverse order. This rule needs an empty screenshot name and the next a filled one, so at
    // most one of them applies.
    if (o.screenshotEvery && o.screenshot.empty() && r.error.empty())
        r.error = "--screenshot-every needs --screenshot FILE.png to name the pictures";
    if (o.headless && !o.screenshot.empty())
        r.error = "--screenshot needs the window: leave out --headless (it renders offscreen without a display)";
    return r;
}

}  // namespace engine
