#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "engine/platform/Assets.h"
#include "engine/storage/File.h"
#include "engine/ui/Font.h"
#include "support/TestWorld.h"

namespace {

std::string ShippedFont() {
    return engine::File::ReadAllText(engine::Assets::Path(engine::Font::kDefaultFile)).value();
}

// The shipped font passes its check and lays text out; each damaged one is refused with a line
// naming the file before stb_truetype sees it (a truncated font once asserted inside it, garbage
// crashed it, a folder asked for 2^63 bytes).
TEST(Font, ADamagedFontIsRefusedWithALineAndNeverReachesTheBaker) {
    const std::string font = ShippedFont();
    {
        engine::Font shipped(engine::Assets::Path(engine::Font::kDefaultFile));
        EXPECT_GT(shipped.MeasureLine("LEVEL 1", 40.0f), 50.0f);
    }
    testing_support::TempDir dir;
    std::string garbage(4096, '\0');
    std::mt19937 random(7);
    for (char& c : garbage) c = static_cast<char>(random());
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {{"empty", ""},
                 {"12 bytes", font.substr(0, 12)},
                 {"cut at 2000 bytes", font.substr(0, 2000)},
                 {"cut at 20000 bytes", font.substr(0, 20000)},
                 {"garbage", garbage},
                 {"garbage behind a TrueType header", font.substr(0, 12) + garbage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.path() + "/font.ttf";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        try {
            engine::Font damaged(path);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(engine::Font(dir.path()), std::runtime_error);  // a folder
}

// Bytes changed at random all over the shipped font: each result is a font or an error, never
// a crash (the sanitizer build runs this too).
TEST(Font, RandomDamageAnywhereIsAFontOrAnError) {
    const std::string font = ShippedFont();
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/font.ttf";
    std::mt19937 random(31);
    int refused = 0;
    for (int round = 0; round < 200; ++round) {
        std::string bytes = font;
        const int changes = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < changes; ++i) bytes[random() % bytes.size()] = static_cast<char>(random());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        try {
            engine::Font damaged(path);  // accepted: baked by stb_truetype
            (void)damaged.MeasureLine("ESCAPED! 82 m", 60.0f);
        } catch (const std::runtime_error&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 200);
}

}  // namespace
