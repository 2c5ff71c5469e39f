#include "bench/BudgetReport.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "bench/BenchSetup.h"
#include "bench/PoseHash.h"

namespace bench {

namespace {

// The result is cut at 63 characters, and a NaN prints as text, so a counter that was not reported
// shows up in the table.
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// "FramePacer : 363 frames, 2.016 ms of main-thread CPU a frame" -> 2.016
bool ReadFrameCost(const std::string& output, double& ms, long& frames) {
    size_t at = output.find("FramePacer : ");
    if (at == std::string::npos) return false;
    // Both numbers must be read for the result to count; a line that breaks off after the frame
    // count gives false.
    return std::sscanf(output.c_str() + at, "FramePacer : %ld frames, %lf ms", &frames, &ms) == 2;
}

// A data folder of the run's own, emptied first: what an earlier run left (a save in the garage
// at level 8, say) must not decide what is measured. Removed when the report is done with it.
class FreshFolder {
public:
    // The process id keeps two reports running at the same time out of each other's folders.
    explicit FreshFolder(const std::string& name)
        : path_("/tmp/carchase-bench-" + std::to_string(getpid()) + "-" + name) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~FreshFolder() {
        // The error_code overload does not throw on a file system error, which matters in a
        // destructor; a folder that cannot be removed is left behind.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// An absent counter becomes NaN, and comparisons with NaN are false. Agree then says no and Check
// finds the budget missed, so a renamed counter cannot pass unnoticed.
double Counter(const BenchFigure& figure, const char* name) {
    auto it = figure.counters.find(name);
    return it == figure.counters.end() ? NAN : it->second;
}

// Two sides' counters agree within 1 %.
bool Agree(double a, double b) {
    // The tolerance is relative to b: against 200, 198.5 agrees (1.5 <= 2) and 197 does not. The
    // tiny constant lets two zeros agree despite rounding noise.
    return std::fabs(a - b) <= 0.01 * std::fabs(b) + 1e-9;
}

std::string Hex(std::uint64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The preloaded counter, built beside this binary.
std::string HeapCountLibrary() {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    std::string path(self, size_t(n));
    path = path.substr(0, path.rfind('/')) + "/libcarchase-heap-count.so";
    return std::filesystem::exists(path) ? path : "";
}

constexpr double kSteadyShort = 60.0, kSteadyLong = 300.0;  // s of headless play
constexpr double kFixedStepsPerSecond = 50.0;
constexpr double kHeadlessSeconds = 600.0;
constexpr double kWindowSeconds = 10.0;
constexpr const char* kWindowShot = "/tmp/carchase-bench-frame.png";  // the window run's last frame, to look at

}  // namespace

// The whole headless process, counted by the preloaded library beside this binary: a run of
// kSteadyLong seconds against one of kSteadyShort from the same first start, so that the
// start's allocations cancel out and what is left is the steady state's, per fixed step.
void BudgetReport::SteadyAllocations() {
    const std::string what = "allocations per fixed step, whole headless process (" + Fixed(kSteadyShort, 0) +
                             " s against " + Fixed(kSteadyLong, 0) + " s)";
    const std::string library = HeapCountLibrary();
    if (library.empty()) {
        Missing(what, "< 0.05", "not measured: libcarchase-heap-count.so is not beside the benchmark");
        return;
    }
    long counts[2] = {0, 0};
    const double lengths[2] = {kSteadyShort, kSteadyLong};
    for (int i = 0; i < 2; ++i) {
        const FreshFolder data(i == 0 ? "heap-short" : "heap-long");
        const std::string countFile = data.path() + "/heap-count";
        ProcessRun run = ProcessRun::Start(game_,
                                           {"--headless", "--autopilot", "--seconds", Fixed(lengths[i], 0), "--seed",
                                            "1", "--data-dir", data.path() + "/game"},
                                           {"LD_PRELOAD=" + library, "CARCHASE_HEAP_COUNT=" + countFile});
        FILE* f = std::fopen(countFile.c_str(), "r");
        const bool read = f && std::fscanf(f, "%ld", &counts[i]) == 1;
        if (f) std::fclose(f);
        if (!run.ok || !read) {
            held_ = false;
            Missing(what, "< 0.05", "FAILED: " + (run.ok ? std::string("no count written") : run.error));
            return;
        }
    }
    const double steps = (kSteadyLong - kSteadyShort) * kFixedStepsPerSecond;
    Check(what, double(counts[1] - counts[0]) / steps, "", 3, 0.05, true, "< 0.05");
    rows_.push_back(
        {"  allocations in the first " + Fixed(kSteadyShort, 0) + " s", std::to_string(counts[0]), "-", ""});
}

// Null means the benchmark gave no figure, for instance because a filter left it out.
const BenchFigure* BudgetReport::Find(const std::string& name) const {
    auto it = figures_.find(name);
    return it == figures_.end() ? nullptr : &it->second;
}

void BudgetReport::Check(const std::string& what, double value, const std::string& unit, int decimals, double limit,
                         bool atMost, const std::string& budget, const std::string& pending) {
    // The exact value is judged, not the printed one: 1.304 against 1.3 shows as 1.30 and is still
    // OVER.
    const bool holds = atMost ? value <= limit : value >= limit;
    std::string verdict = holds ? "holds" : "OVER";
    // A pending reason takes the place of the verdict and leaves held_ alone, even when the value
    // misses its limit.
    if (!pending.empty())
        verdict = "not measurable yet: " + pending;
    else if (!holds)
        held_ = false;
    rows_.push_back({what, Fixed(value, decimals) + " " + unit, budget, verdict});
}

// Does not touch held_: a caller that reports a failure clears it itself, while a benchmark that
// was merely not run leaves the result as it is.
void BudgetReport::Missing(const std::string& what, const std::string& budget, const std::string& why) {
    rows_.push_back({what, "-", budget, why});
}

bool BudgetReport::RunAndPrint() {
    // --- the fixed step ---
    const BenchFigure* ours = Find("BM_PhysicsStep");
    const BenchFigure* bare = Find("BM_BareBulletStep");
    if (ours && bare) {
        // Only the same work makes a ratio: the same hits, the same wheel contacts, the same road.
        auto counter = [](const BenchFigure* f, const char* name) { return Counter(*f, name); };
        bool same = true;
        for (const char* name : {"rayHitsPerStep", "wheelContactsPerStep", "metresPerCarStep", "smokePerStep"})
            if (!Agree(counter(ours, name), counter(bare, name))) same = false;
        if (same) {
            Check("physics step, 30 cars and 200 rays, against bare Bullet", ours->seconds / bare->seconds, "x", 2, 1.3,
                  true, "<= 1.30 x");
        } else {
            held_ = false;
            Missing("physics step, 30 cars and 200 rays, against bare Bullet", "<= 1.30 x",
                    "FAILED: the two sides did not do the same work (their counters differ)");
        }
        Check("allocations per fixed step, physics bench", counter(ours, "allocsPerStep"), "", 2, 0.0, true, "0");
    } else {
        Missing("physics step against bare Bullet", "<= 1.30 x", "not run (filtered out)");
    }
    if (const BenchFigure* whole = Find("BM_GameStepVsBareBullet")) {
        // The game's recorded stretch and its bare-Bullet replay: the ratio counts only when both
        // sides met the same things and moved the bodies as far.
        auto c = [whole](const char* name) { return Counter(*whole, name); };
        const std::string what = "full game fixed step against bare Bullet (" + Fixed(c("civilCars"), 0) +
                                 " civil cars, " + Fixed(c("racers"), 0) + " racers, " + Fixed(c("followers"), 0) +
                                 " followers, " + Fixed(c("cones"), 0) + " cones, " + Fixed(c("raysPerStep"), 0) +
                                 " rays and " + Fixed(c("sweepsPerStep"), 0) + " sphere casts a step)";
        if (c("sameStretch") != 1.0) {
            held_ = false;
            Missing(what, "<= 1.30 x", "FAILED: the game's timed runs did not play the recorded stretch");
        } else if (Agree(c("gameHitsPerStep"), c("bareHitsPerStep")) &&
                   Agree(c("gameMetresPerStep"), c("bareMetresPerStep"))) {
            // The limit: the bare side answers the same queries with the game's own query code,
            // both sides play the one recorded stretch, best of as many runs, nothing attached.
            Check(what, c("ratio"), "x", 2, 1.3, true, "<= 1.30 x");
            rows_.push_back({"  its goal", "", "<= 1.10 x", ""});
        } else {
            held_ = false;
            Missing(what, "<= 1.30 x",
                    "FAILED: the replay did not do the game's work (hits " + Fixed(c("gameHitsPerStep"), 2) + " and " +
                        Fixed(c("bareHitsPerStep"), 2) + " a step, metres " + Fixed(c("gameMetresPerStep"), 3) +
                        " and " + Fixed(c("bareMetresPerStep"), 3) + ")");
        }
        rows_.push_back({"  game step / bare Bullet step (best of " + Fixed(c("runs"), 0) + " each, nothing attached)",
                         Fixed(c("gameUsPerStep"), 1) + " / " + Fixed(c("bareUsPerStep"), 1) + " us", "-", ""});
        rows_.push_back({"  game step while recorded", Fixed(c("recordedGameUsPerStep"), 1) + " us", "-", ""});
        // Both breakdowns are of the same stretch: the game's from a run of it timed part by part.
        rows_.push_back({"  game: queries / Bullet step / the rest",
                         Fixed(c("gameQueryUs"), 1) + " / " + Fixed(c("gameBulletUs"), 1) + " / " +
                             Fixed(c("gameOtherUs"), 1) + " us",
                         "-", ""});
        rows_.push_back({"  bare: queries / Bullet step / the rest",
                         Fixed(c("bareQueryUs"), 1) + " / " + Fixed(c("bareBulletUs"), 1) + " / " +
                             Fixed(c("bareOtherUs"), 1) + " us",
                         "-", ""});
    }
    if (const BenchFigure* game = Find("BM_GameFixedStep")) {
        auto c = [game](const char* name) { return Counter(*game, name); };
        Check("allocations per fixed step, whole game (bot driving, " + Fixed(c("civilCars"), 0) + " civil cars, " +
                  Fixed(c("followers"), 0) + " followers, " + Fixed(c("cones"), 0) + " cones)",
              c("allocsPerStep"), "", 2, 0.0, true, "0");
        rows_.push_back({"  of which Bullet's pool growing", Fixed(c("bulletAllocsPerStep"), 4), "-", ""});
        Check("allocations per fixed step, whole frames between level loads (the same play)",
              c("frameAllocsPerStep"), "", 3, 0.05, true, "< 0.05");
        rows_.push_back(
            {"  share of steps that allocate at all", Fixed(c("allocatingSteps") * 100.0, 1) + " %", "-", ""});
        rows_.push_back({"  Bullet's own pools at most: manifolds / collision algorithms",
                         Fixed(c("manifoldPoolPeak"), 0) + " / " + Fixed(c("algorithmPoolPeak"), 0),
                         "< " + Fixed(c("manifoldPoolSize"), 0), ""});
        rows_.push_back({"game fixed step, whole game", Fixed(c("usPerStep"), 1) + " us", "-", ""});
    }
    // --- loading ---
    if (const BenchFigure* reload = Find("BM_SceneReload"))
        Check("scene reload to the end of its first frame (headless)", reload->seconds * 1e3, "ms", 1, 50.0, true,
              "< 50 ms");
    if (const BenchFigure* restore = Find("BM_RestoreAtSceneStart"))
        Check("restore at scene start", restore->seconds * 1e3, "ms", 1, 10.0, true, "< 10 ms");

    // --- the whole game, each run from a first start (level 1, the tutorial) ---
    const FreshFolder headlessData("headless");
    ProcessRun headless =
        ProcessRun::Start(game_, {"--headless", "--autopilot", "--seconds", Fixed(kHeadlessSeconds, 0), "--seed", "1",
                                  "--data-dir", headlessData.path()});
    if (headless.ok) {
        Check("headless autopilot, times real time on one core (CPU time)", kHeadlessSeconds / headless.cpuSeconds, "x",
              0, 500.0, false, ">= 500 x", "");
        rows_.push_back({"  its goal", "", ">= 600 x", ""});
        Check("peak resident memory, headless", headless.peakMiB, "MiB", 1, 40.0, true, "< 40 MiB");
    } else {
        held_ = false;
        Missing("headless run", "-", "FAILED: " + headless.error);
    }
    SteadyAllocations();
    // A real window where there is a display, else the offscreen driver; uncapped, so the frames
    // are the game's cost and not the cap's. The bot drives, so the frames are of the city going
    // by, its traffic and racers, and the HUD (a chase's hit window when one starts). The frame
    // cost is an info line: --verbose puts it on the output read here.
    const FreshFolder windowData("window");
    ProcessRun window =
        ProcessRun::Start(game_, {"--seconds", Fixed(kWindowSeconds, 0), "--fps", "0", "--seed", "1", "--autopilot",
                                  "--verbose", "--data-dir", windowData.path(), "--screenshot", kWindowShot});
    double ms = 0.0;
    long frames = 0;
    if (window.ok && ReadFrameCost(window.output, ms, frames)) {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        const bool offscreen = (driver && std::string(driver) == "offscreen") ||
                               (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"));
        Check(std::string("main-thread CPU per frame, 540x960 (") + (offscreen ? "offscreen" : "window") + ", " +
                  std::to_string(frames) + " frames)",
              ms, "ms", 2, 1.6, true, "<= 1.6 ms");
        Check("peak resident memory, OpenGL renderer", window.peakMiB, "MiB", 1, 150.0, true, "< 150 MiB");
    } else {
        held_ = false;
        Missing("window run", "-",
                "FAILED: " + (window.ok ? std::string("no frame figure in its output") : window.error));
    }
    // The same at a landscape desktop size, where the city fills more of the picture.
    const FreshFolder wideData("wide");
    ProcessRun wide =
        ProcessRun::Start(game_, {"--seconds", Fixed(kWindowSeconds, 0), "--fps", "0", "--seed", "1", "--autopilot",
                                  "--verbose", "--width", "1280", "--height", "720", "--data-dir", wideData.path()});
    if (wide.ok && ReadFrameCost(wide.output, ms, frames)) {
        Check("main-thread CPU per frame, 1280x720 (" + std::to_string(frames) + " frames)", ms, "ms", 2, 2.5, true,
              "<= 2.5 ms");
    } else {
        held_ = false;
        Missing("window run, 1280x720", "-",
                "FAILED: " + (wide.ok ? std::string("no frame figure in its output") : wide.error));
    }
    // From exec to the first frame drawn and shown, as the game logs it (its clock starts as the
    // program loads), each run a first start in a fresh folder; the median of nine.
    std::vector<double> starts;
    for (int run = 0; run < 9; ++run) {
        const FreshFolder startData("start");
        ProcessRun start = ProcessRun::Start(
            game_, {"--seconds", "0.1", "--seed", "1", "--verbose", "--data-dir", startData.path()});
        const size_t at = start.output.find("Application : first frame ");
        double firstMs = 0.0;
        if (start.ok && at != std::string::npos &&
            std::sscanf(start.output.c_str() + at, "Application : first frame %lf ms", &firstMs) == 1)
            starts.push_back(firstMs);
    }
    if (starts.size() == 9) {
        std::sort(starts.begin(), starts.end());
        Check("window exec to first frame, median of 9 (" + Fixed(starts.front(), 0) + " to " +
                  Fixed(starts.back(), 0) + " ms)",
              starts[4], "ms", 1, 120.0, true, "<= 120 ms");
    } else {
        held_ = false;
        Missing("window exec to first frame", "<= 120 ms",
                "FAILED: " + std::to_string(9 - starts.size()) + " of 9 runs said no first frame");
    }

    // --- the same game ---
    PoseHash::Options hashed;
    rows_.push_back({"pose hash, " + Fixed(hashed.seconds, 0) + " s with the bot (carchase-bench --pose-hash)",
                     Hex(PoseHash::Run(hashed, nullptr)), "-", "the same while a change keeps the game"});

    // --- the rest, no budget of their own ---
    for (const auto& [name, figure] : figures_) {
        if (name == "BM_PhysicsStep" || name == "BM_BareBulletStep" || name == "BM_GameFixedStep" ||
            name == "BM_GameStepVsBareBullet" || name == "BM_SceneReload" || name == "BM_RestoreAtSceneStart")
            continue;
        rows_.push_back({name, Fixed(figure.seconds * 1e6, 1) + " us", "-", ""});
    }

    size_t width = 0;
    for (const Row& r : rows_) width = std::max(width, r.what.size());
    std::printf("\n%-*s  %14s  %10s  %s\n", int(width), "figure", "measured", "budget", "");
    for (const Row& r : rows_)
        std::printf("%-*s  %14s  %10s  %s\n", int(width), r.what.c_str(), r.figure.c_str(), r.budget.c_str(),
                    r.verdict.c_str());
    return held_;
}

}  // namespace bench
