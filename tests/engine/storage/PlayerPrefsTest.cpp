/*
 * Drives the static PlayerPrefs against the data directory of a fresh TestWorld and checks what
 * survives in prefs.json there. Tests write through the setters or put raw bytes in the file, call
 * Reopen to drop what is held in memory, then read back. Unreadable content must end up in
 * prefs.json.damaged, with the preferences empty but still usable.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::PlayerPrefs;

// Reads the preferences again from the disk, as a new run would.
void Reopen(const std::string& dir) {
    testing_support::TempDir elsewhere;
    engine::Application::SetPersistentDataPath(elsewhere.path());
    // Only the access matters, not its answer: it makes PlayerPrefs turn to the other directory
    // and let go of the values it held for dir.
    PlayerPrefs::HasKey("any");
    engine::Application::SetPersistentDataPath(dir);
}

TEST(PlayerPrefs, AbsentKeysReadAsEmptyOrZero) {
    testing_support::TestWorld world;
    EXPECT_EQ(PlayerPrefs::GetString("nothing"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("nothing"), 0);
    PlayerPrefs::SetString("name", "Ada");
    EXPECT_EQ(PlayerPrefs::GetInt("name"), 0);  // the other kind of value
    PlayerPrefs::SetInt("count", 3);
    EXPECT_EQ(PlayerPrefs::GetString("count"), "");
}

TEST(PlayerPrefs, EverySetIsOnTheDiskAtOnce) {
    testing_support::TestWorld world;
    PlayerPrefs::SetInt("count", 42);
    PlayerPrefs::SetString("name", "Ada");
    Reopen(world.dataDir());
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 42);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    PlayerPrefs::DeleteKey("count");
    Reopen(world.dataDir());
    EXPECT_FALSE(PlayerPrefs::HasKey("count"));
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));
}

TEST(PlayerPrefs, ADamagedFileIsKeptAsideAndThePreferencesStartEmpty) {
    testing_support::TestWorld world;
    // The temporary stream closes at the end of the statement, so the bytes are on the disk before
    // Reopen.
    std::ofstream(world.dataDir() + "/prefs.json") << "{\"count\":";
    Reopen(world.dataDir());
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 0);
    EXPECT_EQ(engine::File::ReadAllText(world.dataDir() + "/prefs.json.damaged").value(), "{\"count\":");
    EXPECT_TRUE(world.log().Contains("PlayerPrefs : "));
    PlayerPrefs::SetInt("count", 1);
    Reopen(world.dataDir());
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 1);
}

}  // namespace

namespace {

// Damage that once crashed the game or flooded the log: set aside whole, one short line, empty.
TEST(PlayerPrefs, ADamagedFileNeverCrashesAndIsLoggedInOneShortLine) {
    // The second text needs its length of 16, or the string would stop at the NUL: 11 characters
    // of valid JSON, the NUL and 4 more.
    const std::string damaged[] = {
        "{\"count\":" + std::string(100000, '[') + "}",
        std::string("{\"count\":3}\0tail", 16),
        "{\"name\":\"" + std::string(10 << 20, 'n'),
        "{\"count\":1e400}",
        "[\"not\", \"an object\"]",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 40));
        testing_support::TestWorld world;
        std::ofstream(world.dataDir() + "/prefs.json", std::ios::binary) << text;
        world.log().Clear();
        Reopen(world.dataDir());
        EXPECT_EQ(PlayerPrefs::GetInt("count"), 0);
        EXPECT_EQ(engine::File::ReadAllText(world.dataDir() + "/prefs.json.damaged", 64u << 20).value_or(""), text);
        // An ASSERT, because back() on an empty list of lines would be undefined.
        ASSERT_EQ(world.log().Count("PlayerPrefs : "), 1);
        EXPECT_LT(world.log().lines().back().size(), 600u);
    }
}

}  // namespace
