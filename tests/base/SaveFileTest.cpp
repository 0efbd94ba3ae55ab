// The one way the program writes a file: all or nothing under the target's name, and nothing
// left beside it but the target.
#include "base/SaveFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <set>

#include "base/FileIdentity.h"
#include "support/ScratchTest.h"

namespace orvex {
namespace {

using testing::Bytes;

class SaveFileTest : public testing::ScratchTest {
protected:
    std::filesystem::path Former() { return Place("font.ldc", testing::BytesOf("former")); }
};

TEST_F(SaveFileTest, UncommittedFileLeavesTheFormerOneAndNothingElse) {
    const std::filesystem::path target = Former();
    {
        Result<SaveFile> file = SaveFile::Create(target);
        ASSERT_TRUE(file.ok()) << file.error();
        ASSERT_TRUE(file->Write(testing::SampleBytes(200'000, 1)).ok());
        EXPECT_EQ(testing::FileNames(folder_).size(), 2u);  // the working file beside it
    }
    EXPECT_EQ(testing::ReadFile(target), testing::BytesOf("former"));
    EXPECT_EQ(testing::FileNames(folder_), std::set<std::string>{"font.ldc"});
}

// Small writes are buffered and large ones go straight to the file; either way the bytes land
// in the order they were written.
TEST_F(SaveFileTest, WritesInOrderAndKeepsTheFormerPermissions) {
    const std::filesystem::path target = Former();
    chmod(target.c_str(), 0604);
    Result<SaveFile> file = SaveFile::Create(target);
    ASSERT_TRUE(file.ok()) << file.error();
    const testing::Bytes large = testing::SampleBytes(100'000, 4);
    testing::Bytes expected = testing::BytesOf("head");
    expected.insert(expected.end(), large.begin(), large.end());
    expected.push_back('!');
    ASSERT_TRUE(file->Write(testing::BytesOf("head")).ok());
    ASSERT_TRUE(file->Write(large).ok());
    ASSERT_TRUE(file->Write(testing::BytesOf("!")).ok());
    ASSERT_TRUE(file->Commit().ok());
    EXPECT_EQ(testing::ReadFile(target), expected);
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    EXPECT_EQ(testing::FileNames(folder_), std::set<std::string>{"font.ldc"});
}

TEST_F(SaveFileTest, CommitNewReplacesNothing) {
    const std::filesystem::path target = folder_ / "ress.hqr.abc.bak";
    Result<SaveFile> file = SaveFile::Create(target);
    ASSERT_TRUE(file.ok()) << file.error();
    ASSERT_TRUE(file->Write(testing::BytesOf("copy")).ok());
    Place("ress.hqr.abc.bak", testing::BytesOf("appeared meanwhile"));
    const Status committed = file->CommitNew();
    EXPECT_FALSE(committed.ok());
    EXPECT_EQ(testing::ReadFile(target), testing::BytesOf("appeared meanwhile"));
    EXPECT_EQ(testing::FileNames(folder_), std::set<std::string>{"ress.hqr.abc.bak"});
}

// A copy made as a new file (a backup) gets its model's permissions, not the default ones: a
// copy of a private file stays private.
TEST_F(SaveFileTest, CopyGetsThePermissionsOfItsModel) {
    const std::filesystem::path model = Place("ress.hqr", testing::BytesOf("archive"));
    for (const mode_t mode : {0600, 0640, 0444}) {
        chmod(model.c_str(), mode);
        const std::filesystem::path copy = folder_ / ("copy" + std::to_string(mode));
        Result<SaveFile> file = SaveFile::CreateLike(copy, model);
        ASSERT_TRUE(file.ok()) << file.error();
        ASSERT_TRUE(file->Write(testing::BytesOf("archive")).ok());
        ASSERT_TRUE(file->CommitNew().ok());
        struct stat info {};
        ASSERT_EQ(stat(copy.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
}

// What a crashed save of the target left is removed by its next save: a working file of the
// target's that no live save holds (its lock is free). One a live save holds stays, however
// old, and so do a very recent one, another user's, and files of other names.
TEST_F(SaveFileTest, StaleWorkingFilesOfTheTargetAreRemoved) {
    const std::filesystem::path target = Former();
    const auto longAgo = std::filesystem::file_time_type::clock::now() - 2 * kStaleAge;
    const std::pair<const char*, bool> leftovers[] = {
        {".font.ldc.abcdefgh.tmp", true},  {".font.ldc.ijklmnop.tmp", false},
        {".font.ldc.heldheld.tmp", false}, {".font.ldc.theirsxx.tmp", geteuid() != 0},
        {".font.ldc.notes", false},        {".other.ldc.abcdefgh.tmp", false}};
    std::set<std::string> kept{"font.ldc"};
    for (const auto& [name, removed] : leftovers) {
        Place(name, testing::BytesOf("partial"));
        if (std::string(name) != ".font.ldc.ijklmnop.tmp")
            std::filesystem::last_write_time(folder_ / name, longAgo);
        if (!removed) kept.insert(name);
    }
    // As root, a file of another user's; as any other user this one is theirs and removed.
    if (geteuid() == 0) {
        ASSERT_EQ(chown((folder_ / ".font.ldc.theirsxx.tmp").c_str(), 65534, -1), 0);
    }
    const int held = open((folder_ / ".font.ldc.heldheld.tmp").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    ASSERT_TRUE(SaveBytes(target, testing::BytesOf("new")).ok());
    close(held);
    EXPECT_EQ(testing::FileNames(folder_), kept);
}

// A save cut short by SIGINT or SIGTERM leaves nothing beside its target, and the signal still
// ends the program as it would have.
TEST_F(SaveFileTest, SignalThatEndsTheProgramLeavesNoWorkingFile) {
    const std::filesystem::path target = Former();
    for (const int signal : {SIGINT, SIGTERM}) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Result<SaveFile> file = SaveFile::Create(target);
            const bool written = file && file->Write(testing::SampleBytes(200'000, 1)).ok();
            if (write(ready[1], written ? "y" : "n", 1) != 1) _exit(2);
            for (;;) pause();
        }
        char answer = 0;
        ASSERT_EQ(read(ready[0], &answer, 1), 1);
        close(ready[0]);
        close(ready[1]);
        EXPECT_EQ(answer, 'y');
        EXPECT_EQ(testing::FileNames(folder_).size(), 2u);  // the working file is there
        kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(testing::FileNames(folder_), std::set<std::string>{"font.ldc"}) << signal;
        EXPECT_EQ(testing::ReadFile(target), testing::BytesOf("former"));
    }
}

TEST_F(SaveFileTest, TargetThatIsNoRegularFileIsRefused) {
    ASSERT_EQ(mkfifo((folder_ / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("loop-b", folder_ / "loop-a");
    std::filesystem::create_symlink("loop-a", folder_ / "loop-b");
    for (const char* name : {"pipe", ".", "loop-a"}) {
        Result<SaveFile> file = SaveFile::Create(folder_ / name);
        ASSERT_FALSE(file.ok()) << name;
        if (name != std::string("loop-a")) {
            EXPECT_EQ(file.kind(), ErrorKind::NotAFile) << name;
        }
    }
    EXPECT_EQ(testing::FileNames(folder_), (std::set<std::string>{"loop-a", "loop-b", "pipe"}));
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "loop-a"));
}

// Anyone may date a file centuries ahead, past the nanoseconds since 1970 that 64 bits hold:
// a save over it still finds it as it was read, and its stamp still tells a second apart.
TEST_F(SaveFileTest, FormerFileDatedCenturiesAheadIsSavedOver) {
    const std::filesystem::path target = Former();
    const auto dateAt = [&](std::time_t seconds) {
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        return utimensat(AT_FDCWD, target.c_str(), times, 0) == 0;
    };
    ASSERT_TRUE(dateAt(12'000'000'001));
    const FileStamp later = StampOfPath(target).value();
    ASSERT_TRUE(dateAt(12'000'000'000));
    EXPECT_FALSE(StampOfPath(target)->SameStateAs(later));

    Result<SaveFile> file = SaveFile::Create(target);
    ASSERT_TRUE(file.ok()) << file.error();
    ASSERT_TRUE(file->Write(testing::BytesOf("new")).ok());
    const Status committed = file->Commit();
    EXPECT_TRUE(committed.ok()) << committed.error();
    EXPECT_EQ(testing::ReadFile(target), testing::BytesOf("new"));
}

TEST(SaveFileNames, WorkingFilesAreToldApartByTheirTarget) {
    const std::string longName(250, 'x');
    const std::pair<std::string, bool> cases[] = {
        {".font.ldc.abcdefgh.tmp", true},  {".font.ldc.abcdefg.tmp", false},
        {".font.ldc.abcdefgh.new", false}, {".other.ldc.abcdefgh.tmp", false},
        {"font.ldc.abcdefgh.tmp", false},  {".font.ldc.ABCDEFGH.tmp", false},
    };
    for (const auto& [name, ours] : cases)
        EXPECT_EQ(IsWorkingFileOf(name, "font.ldc"), ours) << name;
    // A short name stands for a long target: it is told apart by the target's name too.
    EXPECT_FALSE(IsWorkingFileOf(".0badf00d.abcdefgh.tmp", longName));
}

}  // namespace
}  // namespace orvex
