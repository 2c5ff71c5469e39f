#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/app/LaunchOptions.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

TEST(Random, RangesAndSeeds) {
    Random::InitState(42);
    // Counts the draws per value. With 3000 draws over 0, 1 and 2, a value that never turns up
    // means the range is wrong rather than bad luck.
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) {
        int v = Random::Range(0, 3);  // upper bound excluded
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++seen[v];
        // Float arguments pick the other overload, where a result equal to the upper bound is
        // accepted.
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Random::Range(5, 5), 5);  // empty range: the lower bound
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The same seed must give the same first draw. The wide range makes a match by chance very
    // unlikely.
    Random::InitState(7);
    int a = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(Format, PlaceholdersByIndex) {
    EXPECT_EQ(Format("area {0} currentArea {1}", 2, 0), "area 2 currentArea 0");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    // Only index 0 has an argument here, so {3} stays in the text as written instead of failing or
    // vanishing.
    EXPECT_EQ(Format("point {0} missing {3}", 1.5), "point 1.5 missing {3}");
    EXPECT_EQ(Format("{0}", true), "True");
}

TEST(Mathf, AnglesAndSigns) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // The result is the shortest signed turn: 10 - 350 = -340, and a full turn added gives 20.
    // Swapping the arguments flips the sign.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // Repeat wraps upwards for negative input: -1 + 3 = 2, where a plain remainder would give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    // Both ends are equal, so the usual division by their difference would be by zero; the answer
    // must be 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
}

TEST(Debug, LinesGoToTheLogFileWithTheirLevel) {
    testing_support::TempDir dir;
    testing_support::LogCapture capture;
    std::string path = dir.path() + "/carchase.log";
    Debug::OpenLogFile(path);
    Debug::Log("UIWinScreen : Next!");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    // Closing comes before reading, so that no line is still waiting in a buffer when the file is
    // compared.
    Debug::CloseLogFile();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "UIWinScreen : Next!\nWarning: careful\nError: broken\n");
}

// A normal run's console shows warnings and errors only; the file and the listeners still get
// every line, including those logged before the file opened.
TEST(Debug, TheConsoleShowsLinesFromItsLevelUpAndTheFileKeepsEveryLine) {
    testing_support::TempDir dir;
    int heard = 0;  // a listener of its own: a LogCapture would silence the console
    const int token = Debug::AddListener([&heard](LogLevel, const std::string&) { ++heard; });
    const std::string path = dir.path() + "/carchase.log";
    testing::internal::CaptureStderr();
    Debug::SetConsoleLevel(LogLevel::Warning);
    Debug::Log("Tarvex : OnNubeloInitialized");  // before the file is open
    Debug::OpenLogFile(path);
    Debug::Log("typeHeading Town");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    Debug::SetConsoleLevel(LogLevel::Info);
    Debug::Log("carchase : sound through the null backend");
    Debug::CloseLogFile();
    Debug::RemoveListener(token);
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(console, "Warning: careful\nError: broken\ncarchase : sound through the null backend\n");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "Tarvex : OnNubeloInitialized\ntypeHeading Town\nWarning: careful\nError: broken\n"
              "carchase : sound through the null backend\n");
    EXPECT_EQ(heard, 5);
}

// One command line and its expected outcome. args includes the program name, as argv does;
// errorPart is a piece of the message and is looked at only when ok is false.
struct CliCase {
    std::vector<const char*> args;
    bool ok;
    std::string errorPart;
};

TEST(CommandLine, ParsesFlagsAndRejectsBadValues) {
    std::vector<CliCase> cases = {
        {{"carchase", "--headless", "--seconds", "2.5", "--seed", "9", "--data-dir", "/tmp/x"}, true, ""},
        {{"carchase", "--seconds"}, false, "--seconds needs a value"},
        {{"carchase", "--seconds", "-1"}, false, "non-negative number"},
        {{"carchase", "--seconds", "abc"}, false, "non-negative number"},
        {{"carchase", "--seconds", "nan"}, false, "non-negative number"},
        {{"carchase", "--seconds", "1e30"}, false, "at most ten years"},
        {{"carchase", "--seconds", "1e308"}, false, "at most ten years"},
        {{"carchase", "--seconds", "315360001"}, false, "at most ten years"},
        {{"carchase", "--seconds", "315360000"}, true, ""},
        {{"carchase", "--seed", "1.5"}, false, "non-negative integer"},
        {{"carchase", "--seed", "-3"}, false, "non-negative integer"},
        {{"carchase", "--seed", "4294967296"}, false, "non-negative integer"},
        {{"carchase", "--frobnicate"}, false, "unknown option '--frobnicate'"},
        {{"carchase", "--width", "0"}, false, "pixels"},
        {{"carchase", "--fps", "0"}, true, ""},
        {{"carchase", "--fps", "-1"}, false, "frames a second"},
        {{"carchase", "--fps", "1001"}, false, "frames a second"},
        {{"carchase", "--headless", "--screenshot", "a.png"}, false, "--screenshot needs the window"},
        {{"carchase", "--screenshot", "a.png", "--ui-demo", "--check-city", "--autopilot"}, true, ""},
        {{"carchase", "--verbose"}, true, ""},
        {{"carchase", "--level", "9"}, true, ""},
        {{"carchase", "--level", "0"}, false, "level number from 1"},
        {{"carchase", "--level", "two"}, false, "level number from 1"},
        {{"carchase", "--level"}, false, "--level needs a value"},
    };
    for (auto& c : cases) {
        CommandLineResult r = ParseCommandLine(int(c.args.size()), c.args.data());
        EXPECT_EQ(r.ok(), c.ok) << c.args.back();
        if (!c.ok) {
            EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
        }
    }
    const char* full[] = {"carchase", "--headless", "--seconds", "2.5", "--seed", "9"};
    CommandLineResult r = ParseCommandLine(6, full);
    EXPECT_TRUE(r.options.headless);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(*r.options.seed, 9u);
    EXPECT_EQ(r.options.fps, 60);  // the window is capped unless asked otherwise
    EXPECT_FALSE(r.options.fpsGiven);
    EXPECT_FALSE(r.options.verbose);
    const char* verbose[] = {"carchase", "--headless", "--verbose"};
    EXPECT_TRUE(ParseCommandLine(3, verbose).options.verbose);
    const char* uncapped[] = {"carchase", "--fps", "0"};
    EXPECT_EQ(ParseCommandLine(3, uncapped).options.fps, 0);
    EXPECT_TRUE(ParseCommandLine(3, uncapped).options.fpsGiven);
}

// The game asks for 60 frames a second when its scene starts; a cap from the command line (0 to
// measure uncapped) must still hold, and without one the game's request does.
TEST(FrameCap, TheCommandLineCapWinsOverTheGamesRequest) {
    const int before = Application::targetFrameRate();
    // Both rounds use fps = 0 and differ only in fpsGiven, so the flag alone decides between 0 and
    // the requested 60.
    for (bool given : {true, false}) {
        LaunchOptions options;
        options.headless = true;
        options.fps = 0;
        options.fpsGiven = given;
        Application app(options);
        Application::SetTargetFrameRate(60);
        EXPECT_EQ(app.frameCap(), given ? 0 : 60);
    }
    // The target rate is static and outlives both Application objects, so it would carry over into
    // later tests.
    Application::SetTargetFrameRate(before);
}

}  // namespace
