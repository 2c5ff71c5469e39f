#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/DataFolderLock.h"
#include "engine/storage/File.h"
#include "engine/log/RotatingFile.h"
#include "engine/log/SpaceReclaim.h"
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
    File::WriteAllText(path, "first, and longer than the second");
    File::WriteAllText(path, "second");
    EXPECT_EQ(File::ReadAllText(path).value(), "second");
    EXPECT_EQ(testing_support::LeftoverTemporaries(path), 0);
}

TEST(File, AStaleTemporaryFileFromAnInterruptedSaveIsHarmless) {
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/save.json";
    File::WriteAllText(path, "kept");
    std::ofstream(path + ".tmp-abcdef") << "half a sa";
    EXPECT_EQ(File::ReadAllText(path).value(), "kept");
    File::WriteAllText(path, "next");
    EXPECT_EQ(File::ReadAllText(path).value(), "next");
    EXPECT_EQ(File::ReadAllText(path + ".tmp-abcdef").value(), "half a sa");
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
        EXPECT_EQ(File::ReadAllText(path).value(), "{\"money\":900}");
        EXPECT_EQ(testing_support::LeftoverTemporaries(path), 0);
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

namespace {

// Whatever is planted where the game reads (a FIFO nobody writes, a device that never ends, a
// sparse giant, a folder), the read returns at once with a line naming the path, and never
// reads more than its limit.
TEST(File, ReadsRefuseWhatIsNotASmallRegularFileWithoutWaiting) {
    testing_support::TempDir dir;
    const std::string fifo = dir.path() + "/USER_DATA.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string sparse = dir.path() + "/city.json";
    {
        std::ofstream out(sparse);
        out.seekp(1 << 30);
        out << 'x';  // a gigabyte that takes no room
    }
    const std::string zero = dir.path() + "/cars.json";
    fs::create_symlink("/dev/zero", zero);
    const std::string folder = dir.path() + "/levels.json";
    fs::create_directory(folder);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {{fifo, "not a regular file"},
                 {sparse, "larger than the"},
                 {zero, "not a regular file"},
                 {folder, "it is a folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            File::ReadAllText(c.path);
            ADD_FAILURE() << "no error";
        } catch (const engine::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
        }
    }
    const std::string small = dir.path() + "/small.json";
    std::ofstream(small) << "0123456789";
    EXPECT_EQ(File::ReadAllText(small, 10).value(), "0123456789");
    EXPECT_THROW(File::ReadAllText(small, 9), engine::FileError);
}

// A write goes through a fresh file of its own and lands only on a regular file or on nothing:
// a link planted at the old fixed temporary name, or at the target itself, is never written
// through; a FIFO or a folder at the target is refused without waiting; the victim stays whole.
TEST(File, WritesNeverGoThroughAPlantedLinkNorReplaceWhatIsNotARegularFile) {
    testing_support::TempDir dir;
    const std::string victim = dir.path() + "/victim";
    std::ofstream(victim) << "someone else's file";
    const std::string save = dir.path() + "/USER_DATA.json";
    fs::create_symlink(victim, save + ".tmp");
    File::WriteAllText(save, "{\"money\":1}");
    EXPECT_EQ(File::ReadAllText(save).value(), "{\"money\":1}");
    EXPECT_EQ(File::ReadAllText(victim).value(), "someone else's file");

    const std::string linked = dir.path() + "/report.json";
    fs::create_symlink(victim, linked);
    const std::string fifo = dir.path() + "/shot.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string folder = dir.path() + "/folder";
    fs::create_directory(folder);
    for (const std::string& target : {linked, fifo, folder, std::string("/dev/null")}) {
        SCOPED_TRACE(target);
        try {
            File::WriteAllText(target, "report");
            ADD_FAILURE() << "no error";
        } catch (const engine::FileError& e) {
            EXPECT_NE(std::string(e.what()).find("it is not a regular file"), std::string::npos) << e.what();
        }
        EXPECT_EQ(testing_support::LeftoverTemporaries(target), 0);
    }
    EXPECT_TRUE(fs::is_symlink(linked));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(File::ReadAllText(victim).value(), "someone else's file");
}

// Two processes saving one file at once (two instances, before the lock): every save goes
// through whole, none finds its temporary file taken or gone, the file is always one of them.
TEST(File, TwoWritersOfOneFileNeverTrampleEachOther) {
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/USER_DATA.json";
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            const std::string text(3000, static_cast<char>('a' + w));
            for (int i = 0; i < 300; ++i) {
                try {
                    File::WriteAllText(path, text);
                } catch (...) {
                    _exit(1);
                }
            }
            _exit(0);
        }
    }
    for (pid_t writer : writers) {
        int status = 0;
        waitpid(writer, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string text = File::ReadAllText(path).value();
    EXPECT_TRUE(text == std::string(3000, 'a') || text == std::string(3000, 'b'));
    EXPECT_EQ(testing_support::LeftoverTemporaries(path), 0);
}

TEST(File, AFullDiskGivesUpWhatCanBeSparedBeforeTheSave) {
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/USER_DATA.json";
    File::WriteAllText(path, "old");
    std::vector<int> freed;
    const int last = engine::SpaceReclaim::Add(20, [&] { return freed.push_back(20), true; });
    const int first = engine::SpaceReclaim::Add(10, [&] { return freed.push_back(10), true; });
    int fullWrites = 1;  // the disk is full for one write
    File::SetFaultHook([&](File::Step step, const std::string&, const std::string&) {
        return step == File::Step::Write && fullWrites-- > 0 ? ENOSPC : 0;
    });
    File::WriteAllText(path, "new");
    File::SetFaultHook({});
    engine::SpaceReclaim::Remove(first);
    engine::SpaceReclaim::Remove(last);
    EXPECT_EQ(File::ReadAllText(path).value(), "new");
    EXPECT_EQ(freed, std::vector<int>{10});
}

// The log and the events never pass twice their cap, keep their newest lines, and refuse a FIFO
// planted at their name instead of waiting on it.
TEST(RotatingFile, StaysUnderTwiceItsCapKeepingTheNewestLines) {
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/carchase.log";
    {
        engine::RotatingFile log(1000);
        ASSERT_TRUE(log.Open(path));
        for (int i = 0; i < 500; ++i) log.Append("line " + std::to_string(i) + " of the run\n");
    }
    engine::RotatingFile again(1000);  // the next run appends to what is there
    ASSERT_TRUE(again.Open(path));
    EXPECT_TRUE(again.Append("the next run\n"));
    const auto size = [](const std::string& p) { return fs::exists(p) ? fs::file_size(p) : 0; };
    EXPECT_LE(size(path), 1000u);
    EXPECT_LE(size(engine::RotatingFile::OldPath(path)), 1000u);
    const std::string text = File::ReadAllText(path).value();
    EXPECT_NE(text.find("the next run\n"), std::string::npos);
    const std::string both = File::ReadAllText(engine::RotatingFile::OldPath(path)).value_or("") + text;
    EXPECT_NE(both.find("line 499 of the run\nthe next run\n"), std::string::npos);
    EXPECT_TRUE(again.Free());
    EXPECT_FALSE(fs::exists(engine::RotatingFile::OldPath(path)));

    const std::string fifo = dir.path() + "/events.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    engine::RotatingFile events;
    std::string why;
    EXPECT_FALSE(events.Open(fifo, &why));
    EXPECT_NE(why.find(fifo), std::string::npos) << why;
    EXPECT_FALSE(events.Append("{}\n"));
}

// One game per data folder: a second lock on it is refused with a line naming the folder (in
// another process, as a second instance is), and free again once the first is let go.
TEST(DataFolderLock, ASecondInstanceIsToldTheFolderIsTaken) {
    testing_support::TempDir dir;
    engine::DataFolderLock first;
    ASSERT_TRUE(first.Acquire(dir.path()));
    auto secondTakes = [&] {
        const pid_t child = fork();
        if (child == 0) {
            engine::DataFolderLock second;
            std::string why;
            const bool taken = second.Acquire(dir.path(), &why);
            _exit(taken ? 0 : why.find(dir.path()) != std::string::npos ? 1 : 2);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WEXITSTATUS(status);
    };
    EXPECT_EQ(secondTakes(), 1);
    first.Release();
    EXPECT_EQ(secondTakes(), 0);
}

}  // namespace
