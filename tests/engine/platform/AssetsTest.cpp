#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/platform/Assets.h"
#include "support/TestWorld.h"

using engine::Assets;
namespace fs = std::filesystem;

namespace {

// A fake install: <root>/bin is where the executable sits; the folders each case asks for exist.
struct Layout {
    bool besideExe, installed, overrideFolder;
    const char* wantUnder;  // relative to the root; null when the lookup must fail
};

}  // namespace

TEST(Assets, FindsTheFolderBesideTheExecutableAnInstalledOneOrTheOverride) {
    const Layout cases[] = {
        {true, false, false, "bin/assets"},             // the build tree
        {false, true, false, "share/carchase/assets"},  // an installed prefix
        {true, true, false, "bin/assets"},              // beside the executable wins
        {true, true, true, "elsewhere"},                // the environment wins over both
        {false, false, true, "elsewhere"},
        {false, false, false, nullptr},
    };
    for (const Layout& c : cases) {
        testing_support::TempDir root;
        const fs::path r = root.path();
        fs::create_directories(r / "bin");
        if (c.besideExe) fs::create_directories(r / "bin/assets");
        if (c.installed) fs::create_directories(r / "share/carchase/assets");
        if (c.overrideFolder) fs::create_directories(r / "elsewhere");
        const std::string over = c.overrideFolder ? (r / "elsewhere").string() : std::string();
        SCOPED_TRACE(c.wantUnder ? c.wantUnder : "none");
        if (!c.wantUnder) {
            try {
                Assets::Find(nullptr, r / "bin");
                FAIL() << "found a folder where there is none";
            } catch (const std::runtime_error& e) {
                // The message says where it looked and how to point the game elsewhere.
                EXPECT_NE(std::string(e.what()).find((r / "bin/assets").string()), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find("CARCHASE_ASSETS_DIR"), std::string::npos) << e.what();
            }
            continue;
        }
        EXPECT_EQ(fs::path(Assets::Find(over.c_str(), r / "bin")), (r / c.wantUnder).lexically_normal());
    }
}

TEST(Assets, AnOverrideThatNamesNoFolderIsAnErrorNotASilentFallback) {
    testing_support::TempDir root;
    fs::create_directories(fs::path(root.path()) / "bin/assets");
    const std::string missing = root.path() + "/no-such-folder";
    EXPECT_THROW(Assets::Find(missing.c_str(), fs::path(root.path()) / "bin"), std::runtime_error);
}

TEST(Assets, TheTestExecutableFindsTheShippedData) {
    EXPECT_TRUE(fs::exists(Assets::Path("cars.json"))) << Assets::Directory();
    EXPECT_TRUE(fs::exists(Assets::Path("fonts/DejaVuSans.ttf"))) << Assets::Directory();
}
