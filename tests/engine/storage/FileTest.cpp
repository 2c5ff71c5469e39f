#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/File.h"
#include "support/TestWorld.h"

namespace {

using engine::File;
namespace fs = std::filesystem;

TEST(File, ReadsNothingForAMissingFileAndTheWholeTextOtherwise) {
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/a.txt";
    EXPECT_FALSE(File::ReadAllText(path).has_value());
    File::WriteAllText(path, std::string("line one\nline two\0end", 22));
    EXPECT_EQ(File::ReadAllText(path).value(), std::string("line one\nline two\0end", 22));
    File::WriteAllText(path, "");
    EXPECT_EQ(File::ReadAllText(path).value(), "");
}

TEST(File, ReplacingLeavesNoTemporaryFileBehind) {
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/save.json";
    File::WriteAllText(path, "first, and longer than the second");
    File::WriteAllText(path, "second");
    EXPECT_EQ(File::ReadAllText(path).value(), "second");
    EXPECT_FALSE(fs::exists(File::TemporaryPathFor(path)));
}

// The old file is never opened for writing: when the new text cannot be written in full, the
// previous content stays whole.
TEST(File, AFailedWriteLeavesThePreviousFileIntact) {
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/save.json";
    File::WriteAllText(path, "the player's progress");
    fs::create_directory(File::TemporaryPathFor(path));  // the temporary file cannot be made
    EXPECT_THROW(File::WriteAllText(path, "new"), engine::FileError);
    EXPECT_EQ(File::ReadAllText(path).value(), "the player's progress");
}

TEST(File, AStaleTemporaryFileFromAnInterruptedSaveIsHarmless) {
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/save.json";
    File::WriteAllText(path, "kept");
    std::ofstream(File::TemporaryPathFor(path)) << "half a sa";
    EXPECT_EQ(File::ReadAllText(path).value(), "kept");
    File::WriteAllText(path, "next");
    EXPECT_EQ(File::ReadAllText(path).value(), "next");
}

TEST(File, FolderErrorsNameThePath) {
    testing_support::TempDir dir;
    const std::string blocker = dir.path() + "/plain-file";
    std::ofstream(blocker) << "x";
    File::CreateDirectories(dir.path() + "/a/b/c");
    EXPECT_TRUE(File::DirectoryExists(dir.path() + "/a/b/c"));
    try {
        File::CreateDirectories(blocker + "/data");
        FAIL() << "no error";
    } catch (const engine::FileError& e) {
        EXPECT_NE(std::string(e.what()).find(blocker), std::string::npos) << e.what();
    }
    EXPECT_THROW(File::WriteAllText(blocker + "/data/x.json", "x"), engine::FileError);
    EXPECT_THROW(File::ReadAllText(dir.path() + "/a"), engine::FileError);  // a folder
}

}  // namespace
