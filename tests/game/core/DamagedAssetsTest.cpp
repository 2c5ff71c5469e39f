// Every asset file the game scene reads, damaged the ways a bad edit, a bad copy or a full disk
// damages files: each is one short error line that names the file, never a crash.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "game/core/GameDataSettings.h"
#include "game/core/LevelTable.h"
#include "game/racers/RacerSettings.h"
#include "game/vehicles/CarTemplates.h"
#include "support/TestWorld.h"

namespace {

// The four loaders return different types, so each is wrapped in a lambda that drops the result
// and lets one loop drive them all. The path is an argument because the files are written to a
// temporary folder, not read from the shipped data.
struct Loader {
    const char* file;
    std::function<void(const std::string&)> load;
    std::string known;  // a sound file with VALUE where a known key's value goes
};

// Fills in the first VALUE only: the game.json shape with 1e39 becomes
// {"speedOffsetPerLevel":1e39}. A shape without the marker would make replace throw
// std::out_of_range, so each one must hold it.
std::string With(const std::string& shape, const std::string& value) {
    std::string text = shape;
    return text.replace(text.find("VALUE"), 5, value);
}

TEST(DamagedAssets, EachIsOneShortLineNamingTheFile) {
    const Loader loaders[] = {
        {"levels.json", [](const std::string& p) { game::LevelTable::Load(p); },
         R"({"levelsInfo":[{"racersHP":10,"racersNeeded":1,"AreaType":VALUE}]})"},
        {"game.json", [](const std::string& p) { game::GameDataSettings::Load(p); },
         R"({"speedOffsetPerLevel":VALUE})"},
        {"cars.json", [](const std::string& p) { game::CarTemplates::Load(p); },
         R"({"cars":{"player":{"mass":VALUE}}})"},
        {"racers.json", [](const std::string& p) { game::RacerSettings::Load(p); },
         R"({"racer":{"sensorLength":VALUE},"models":[],"racers":[]})"},
    };
    // 10 << 20 is 10,485,760 characters, built once and captured by reference by the two cases
    // that use it.
    const std::string tenMegabytes(10 << 20, 'x');
    // Most cases put the damage where a known key's value goes, so the loader really has to read
    // it; the last two replace the whole file. 1e39 still fits a double but not a float, while
    // 1e400 fits neither.
    struct Damage {
        const char* what;
        std::function<std::string(const Loader&)> text;
    } damages[] = {
        {"100,000 levels of lists", [](const Loader& l) { return With(l.known, std::string(100000, '[')); }},
        {"nested lists, closed",
         [](const Loader& l) { return With(l.known, std::string(200, '[') + "1" + std::string(200, ']')); }},
        {"a number beyond a double", [](const Loader& l) { return With(l.known, "1e400"); }},
        {"a number beyond a float", [](const Loader& l) { return With(l.known, "1e39"); }},
        {"a 10 MB text", [&](const Loader& l) { return With(l.known, "\"" + tenMegabytes + "\""); }},
        {"a 10 MB text cut off", [&](const Loader& l) { return With(l.known, "\"" + tenMegabytes); }},
        {"a NUL byte and more", [](const Loader& l) { return With(l.known, "1") + std::string("\0{}", 3); }},
        {"empty", [](const Loader&) { return std::string(); }},
        {"not an object", [](const Loader&) { return std::string("[1, 2]"); }},
    };
    testing_support::TempDir dir;
    testing_support::LogCapture quiet;
    for (const Loader& loader : loaders) {
        const std::string path = dir.path() + "/" + loader.file;
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(loader.file) + ", " + damage.what);
            // The unnamed stream is closed at the end of this statement, so the text is on the
            // disk before the load.
            std::ofstream(path, std::ios::binary | std::ios::trunc) << damage.text(loader);
            try {
                loader.load(path);
                // Reached only when the load threw nothing. An exception that is not a
                // std::runtime_error passes the catch below and fails the test too.
                ADD_FAILURE() << "accepted";
            } catch (const std::runtime_error& e) {
                const std::string message = e.what();
                EXPECT_NE(message.find(path), std::string::npos) << message.substr(0, 300);
                // The limit covers the path as well. The failure text is cut, so a message that
                // quotes 10 MB of input does not flood the test output.
                EXPECT_LT(message.size(), 400u) << message.substr(0, 400);
                EXPECT_EQ(message.find('\n'), std::string::npos) << message;
            }
        }
        std::remove(path.c_str());
        EXPECT_THROW(loader.load(path), std::runtime_error) << loader.file << " missing";
    }
}

}  // namespace
