/*
 * Checks file saves in a real temporary folder: text comes back byte for byte, and a save that
 * fails leaves the previous content in place. A save goes through a temporary file that then
 * replaces the old one, so the tests look at both paths. Failures come either from real obstacles,
 * such as a folder where a file should go, or from a faulty disk that makes a chosen step report
 * an error code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/File.h"
#include "support/FaultyDisk.h"
#include "support/TestWorld.h"

namespace {

using engine::File;
namespace fs = std::filesystem;

TEST(File, ReadsNothingForAMissingFileAndTheWholeTextOtherwise) {
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/a.txt";
    EXPECT_FALSE(File::ReadAllText(path).has_value());
    // The length of 22 takes in the NUL at offset 17 and the literal's own terminator; without it
    // the string would end after 17 bytes.
    File::WriteAllText(path, std::string("line one\nline two\0end", 22));
    EXPECT_EQ(File::ReadAllText(path).value(), std::string("line one\nline two\0end", 22));
    // An empty file yields an empty text, which is distinct from the missing value of an absent
    // file.
    File::WriteAllText(path, "");
    EXPECT_EQ(File::ReadAllText(path).value(), "");
}

TEST(File, ReplacingLeavesNoTemporaryFileBehind) {
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/save.json";
    // The first text is the longer one, so a tail left over from it would show in the read below.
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
    // The unnamed stream closes at the end of the statement, so its text is on the disk before the
    // next line reads.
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
    // The folder can't exist because its parent is a plain file, so the write has nowhere to go.
    EXPECT_THROW(File::WriteAllText(blocker + "/data/x.json", "x"), engine::FileError);
    // A folder is an error, unlike a missing path, which reads as no value.
    EXPECT_THROW(File::ReadAllText(dir.path() + "/a"), engine::FileError);  // a folder
}

}  // namespace

namespace {

using Step = engine::File::Step;

// Each step of a save failing as a real disk fails: one clear error naming the file and the
// reason, no temporary file left, and the previous file byte for byte as it was.
TEST(File, EveryFailingWriteStepKeepsThePreviousFileWhole) {
    // The reasons are the system's texts for the error codes, in Linux wording. The rename case
    // looks for the save's own words instead, so it does not depend on the text for EXDEV.
    struct Case {
        const char* what;
        Step step;
        int error;
        const char* reason;
    } cases[] = {
        {"folder refused", Step::Open, EACCES, "Permission denied"},
        {"read-only mount", Step::Open, EROFS, "Read-only file system"},
        {"disk full half-way", Step::Write, ENOSPC, "No space left on device"},
        {"sync fails", Step::Sync, EIO, "Input/output error"},
        {"close fails (quota)", Step::Close, EDQUOT, "Disk quota exceeded"},
        {"rename fails", Step::Rename, EXDEV, "cannot replace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        const std::string path = dir.path() + "/USER_DATA.json";
        File::WriteAllText(path, "{\"money\":900}");
        testing_support::FaultyDisk disk;
        disk.Fail(c.step, c.error);
        try {
            File::WriteAllText(path, "{\"money\":1300,\"level\":3}");
            ADD_FAILURE() << "no error";
        } catch (const engine::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(dir.path()), std::string::npos) << e.what();
        }
        // This check and the next run with the fault still set, so neither depends on the disk
        // having recovered.
        EXPECT_EQ(File::ReadAllText(path).value(), "{\"money\":900}");
        EXPECT_FALSE(fs::exists(File::TemporaryPathFor(path)));
        disk.Heal();
        File::WriteAllText(path, "{\"money\":1300}");  // the next save after the fault goes through
        EXPECT_EQ(File::ReadAllText(path).value(), "{\"money\":1300}");
    }
}

TEST(File, SettingAsideNeverReplacesAnEarlierDamagedFile) {
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/prefs.json";
    std::ofstream(path) << "first";
    EXPECT_EQ(File::SetAside(path), path + ".damaged");
    std::ofstream(path) << "second";
    // The plain suffix is taken by now, so a number is added, starting at 2.
    EXPECT_EQ(File::SetAside(path), path + ".damaged-2");
    EXPECT_EQ(File::ReadAllText(path + ".damaged").value(), "first");
    EXPECT_EQ(File::ReadAllText(path + ".damaged-2").value(), "second");
    EXPECT_FALSE(File::Exists(path));
    EXPECT_THROW(File::SetAside(path), engine::FileError);  // nothing there to move
}

}  // namespace
