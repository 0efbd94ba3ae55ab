// A save is durable: every file the program writes is flushed to the disk before it is renamed
// into place, and its folder is flushed after, so that a crash or a power cut right after a
// save reported as done leaves the new bytes under the name. This program stands in for the
// system's fsync, rename and pwrite (its own definitions win over the C library's) to see the
// order of a save's steps, and to act in the middle of one.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "archive/FontEntry.h"
#include "base/SaveFile.h"
#include "font/FontFile.h"
#include "support/ArchiveBuilder.h"
#include "support/SampleFont.h"
#include "support/ScratchTest.h"

namespace {

struct Step {
    std::string call;  // "fsync" or "rename"
    std::filesystem::path path;
    std::filesystem::path to;  // a rename's new name
};

std::mutex stepsMutex;
std::vector<Step> steps;
// Makes link() fail as on a file system without second names for a file.
bool refuseLinks = false;
// Runs once, at the first write to a file whose name holds this text.
std::string actOnWriteTo;
std::function<void()> action;
// Runs once, right before the commit's exchange: after every check a save makes.
std::function<void()> actAtTheCommit;
// Makes an exchange fail as on a file system without one, or fchmod fail.
bool refuseExchange = false;
bool refuseChmod = false;

void Record(Step step) {
    std::lock_guard lock(stepsMutex);
    steps.push_back(std::move(step));
}

std::filesystem::path PathOf(int fd) {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
}

template <class Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int fsync(int fd) {
    Record({"fsync", PathOf(fd), {}});
    static const auto real = Real<int (*)(int)>("fsync");
    return real(fd);
}

int fdatasync(int fd) {
    Record({"fsync", PathOf(fd), {}});
    static const auto real = Real<int (*)(int)>("fdatasync");
    return real(fd);
}

int rename(const char* from, const char* to) __THROW {
    Record({"rename", std::filesystem::absolute(from), std::filesystem::absolute(to)});
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    if (!actOnWriteTo.empty() &&
        PathOf(fd).filename().string().find(actOnWriteTo) != std::string::npos) {
        actOnWriteTo.clear();
        action();
    }
    static const auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return real(fd, bytes, count, offset);
}

int link(const char* from, const char* to) __THROW {
    if (refuseLinks) {
        errno = EPERM;
        return -1;
    }
    static const auto real = Real<int (*)(const char*, const char*)>("link");
    return real(from, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
              unsigned flags) __THROW {
    if (flags & RENAME_EXCHANGE) {
        if (refuseExchange) {
            errno = EINVAL;
            return -1;
        }
        if (actAtTheCommit) std::exchange(actAtTheCommit, {})();
    }
    Record({"rename", std::filesystem::absolute(from), std::filesystem::absolute(to)});
    static const auto real =
        Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return real(fromFolder, from, toFolder, to, flags);
}

int fchmod(int fd, mode_t mode) __THROW {
    if (refuseChmod) {
        errno = EPERM;
        return -1;
    }
    static const auto real = Real<int (*)(int, mode_t)>("fchmod");
    return real(fd, mode);
}

}  // extern "C"

namespace orvex {
namespace {

class Durability : public testing::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        folder_ = std::filesystem::canonical(folder_);
        steps.clear();
        refuseLinks = false;
        refuseExchange = false;
        refuseChmod = false;
        actAtTheCommit = {};
    }

    // Every rename onto a file of the scratch folder follows an fsync of the renamed file and
    // is followed by an fsync of the folder it lands in. Returns the files renamed onto.
    std::vector<std::filesystem::path> CheckEveryRenameIsDurable() {
        std::vector<std::filesystem::path> targets;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& rename = steps[i];
            if (rename.call != "rename") continue;
            targets.push_back(rename.to);
            bool fileSynced = false;
            for (std::size_t j = 0; j < i; ++j)
                fileSynced |= steps[j].call == "fsync" && steps[j].path == rename.path;
            bool folderSynced = false;
            for (std::size_t j = i + 1; j < steps.size(); ++j)
                folderSynced |=
                    steps[j].call == "fsync" && steps[j].path == rename.to.parent_path();
            EXPECT_TRUE(fileSynced) << rename.path << " is renamed before it is flushed";
            EXPECT_TRUE(folderSynced)
                << rename.to.parent_path() << " is not flushed after " << rename.to.filename();
        }
        return targets;
    }
};

TEST_F(Durability, FontSaveFlushesTheFileBeforeTheRenameAndTheFolderAfter) {
    const std::filesystem::path font = folder_ / "font.ldc";
    ASSERT_TRUE(SaveFontFile(font, testing::SampleFont(1)).ok());
    EXPECT_EQ(CheckEveryRenameIsDurable(), std::vector{font});
}

// The temporary font is read back and removed within the save: only the rebuilt archive is
// flushed and renamed into place.
TEST_F(Durability, ArchiveSaveFlushesTheRebuiltArchiveButNotTheTemporaryFont) {
    const std::filesystem::path archive = folder_ / "ress.hqr";
    ASSERT_TRUE(testing::WriteFile(
        archive, testing::BuildArchive({testing::TestEntry{testing::SampleBytes(300, 1)},
                                        testing::TestEntry{testing::SampleBytes(10, 2)}})));
    std::filesystem::create_directory(folder_ / "temp");
    const auto saved =
        SaveFontToArchive(archive, testing::SampleFont(2), std::array{folder_ / "temp"});
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(CheckEveryRenameIsDurable(), std::vector{archive});
    for (const Step& step : steps) EXPECT_NE(step.path.parent_path(), folder_ / "temp");
}

// Where the file system has no second names for a file, the backup is a copy, flushed like
// every file written, with the archive's permissions.
TEST_F(Durability, BackupIsACopyWhereLinksCannotBeMade) {
    const std::filesystem::path archive = folder_ / "ress.hqr";
    const testing::Bytes former =
        testing::BuildArchive({testing::TestEntry{testing::SampleBytes(300, 1)},
                               testing::TestEntry{testing::SampleBytes(10, 2)}});
    ASSERT_TRUE(testing::WriteFile(archive, former));
    chmod(archive.c_str(), 0600);
    std::filesystem::create_directory(folder_ / "temp");
    refuseLinks = true;
    const auto saved =
        SaveFontToArchive(archive, testing::SampleFont(2), std::array{folder_ / "temp"});
    refuseLinks = false;
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(testing::ReadFile(saved.value()), former);
    struct stat backup {};
    ASSERT_EQ(stat(saved->c_str(), &backup), 0);
    EXPECT_EQ(backup.st_mode & 07777, 0600u);
    EXPECT_EQ(backup.st_nlink, 1u);
    const std::vector<std::filesystem::path> targets = CheckEveryRenameIsDurable();
    EXPECT_EQ(std::count(targets.begin(), targets.end(), saved.value()), 1);
}

// Another program acts on the archive while its rebuild is being written: removes it, writes
// another archive over it in place (as cp does, keeping the file and its length), cuts it
// short (as cp does first) or puts another file under its name. The rebuild is dropped, no backup
// is left (one would hold the other program's bytes or nothing of ours), and the message says what
// happened.
struct MeddlingCase {
    const char* name;
    // Acts, and gives what the archive then holds.
    testing::Bytes (*act)(const std::filesystem::path& archive, const testing::Bytes& other);
    orvex::ErrorKind kind;
    const char* message;
    bool archiveStays;  // the archive the other program left is there afterwards
};

void PrintTo(const MeddlingCase& c, std::ostream* out) {
    *out << c.name;
}

class Meddling : public Durability, public ::testing::WithParamInterface<MeddlingCase> {};

TEST_P(Meddling, ByAnotherProgramDuringTheRebuildDropsTheSave) {
    const MeddlingCase& c = GetParam();
    const std::filesystem::path archive = folder_ / "ress.hqr";
    // Large enough behind the font entry that the rebuild still reads after its first write.
    const testing::Bytes former =
        testing::BuildArchive({testing::TestEntry{testing::SampleBytes(300, 1)},
                               testing::TestEntry{testing::SampleBytes(10, 2)},
                               testing::TestEntry{testing::SampleBytes(3'000'000, 3)}});
    const testing::Bytes other =
        testing::BuildArchive({testing::TestEntry{testing::SampleBytes(300, 5)},
                               testing::TestEntry{testing::SampleBytes(10, 6)},
                               testing::TestEntry{testing::SampleBytes(3'000'000, 7)}});
    testing::Bytes left;
    ASSERT_TRUE(testing::WriteFile(archive, former));
    std::filesystem::create_directory(folder_ / "temp");
    actOnWriteTo = ".ress.hqr.";
    action = [&] { left = c.act(archive, other); };
    const auto saved =
        SaveFontToArchive(archive, testing::SampleFont(2), std::array{folder_ / "temp"});
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.kind(), c.kind) << saved.error();
    EXPECT_NE(saved.error().find(c.message), std::string::npos) << saved.error();
    EXPECT_FALSE(ArchiveUnchangedAfter(saved.failure()));
    std::set<std::string> names = testing::FileNames(folder_);
    names.erase("temp");
    EXPECT_EQ(names, c.archiveStays ? std::set<std::string>{"ress.hqr"} : std::set<std::string>{});
    if (c.archiveStays) {
        EXPECT_EQ(testing::ReadFile(archive), left);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "temp"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Meddling,
    ::testing::Values(
        MeddlingCase{"Removed",
                     [](const std::filesystem::path& archive, const testing::Bytes&) {
                         std::filesystem::remove(archive);
                         return testing::Bytes{};
                     },
                     orvex::ErrorKind::NotFound, "removed or moved away", false},
        MeddlingCase{"OverwrittenInPlace",
                     [](const std::filesystem::path& archive, const testing::Bytes& other) {
                         testing::WriteFile(archive, other);
                         return other;
                     },
                     orvex::ErrorKind::Changed, "another program changed it during the save", true},
        MeddlingCase{"CutShort",
                     [](const std::filesystem::path& archive, const testing::Bytes& other) {
                         const testing::Bytes start(other.begin(), other.begin() + 1000);
                         testing::WriteFile(archive, start);
                         return start;
                     },
                     orvex::ErrorKind::Changed, "another program changed it during the save", true},
        MeddlingCase{"ReplacedByAnotherFile",
                     [](const std::filesystem::path& archive, const testing::Bytes& other) {
                         const std::filesystem::path next = archive.parent_path() / "next";
                         testing::WriteFile(next, other);
                         std::filesystem::rename(next, archive);
                         return other;
                     },
                     orvex::ErrorKind::Changed, "another program replaced it during the save",
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

// Another program acts in the last instant of a save, after every check and right before the
// commit: it puts its own file under the name, or writes the file in place (cp does). The
// exchange shows what it swapped out; the save undoes it and fails, the other program's file
// stays under the name, and nothing else is left: no backup, no working file.
struct CommitCase {
    const char* name;
    bool archive;  // an archive save, else a font file's
    bool inPlace;  // written in place, else another file put under the name
};

void PrintTo(const CommitCase& c, std::ostream* out) {
    *out << c.name;
}

class AtTheCommit : public Durability, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(AtTheCommit, AnotherProgramsFileStaysAndTheSaveFails) {
    const CommitCase& c = GetParam();
    const std::filesystem::path target = folder_ / (c.archive ? "ress.hqr" : "font.ldc");
    const testing::Bytes former =
        testing::BuildArchive({testing::TestEntry{testing::SampleBytes(300, 1)},
                               testing::TestEntry{testing::SampleBytes(10, 2)}});
    const testing::Bytes other = testing::SampleBytes(700, 9);
    ASSERT_TRUE(testing::WriteFile(target, former));
    actAtTheCommit = [&] {
        if (c.inPlace) {
            testing::WriteFile(target, other);
            return;
        }
        testing::WriteFile(folder_ / "next", other);
        std::filesystem::rename(folder_ / "next", target);
    };
    Failure failure(ErrorKind::Generic, "");
    if (c.archive) {
        const auto saved = SaveFontToArchive(target, testing::SampleFont(2), {});
        ASSERT_FALSE(saved.ok());
        failure = saved.failure();
        EXPECT_FALSE(ArchiveUnchangedAfter(failure));
    } else {
        const Status saved = SaveFontFile(target, testing::SampleFont(2));
        ASSERT_FALSE(saved.ok());
        failure = saved.failure();
    }
    EXPECT_EQ(failure.kind(), ErrorKind::Changed);
    const std::string expected = c.inPlace ? "another program changed it during the save"
                                           : "another program replaced it during the save";
    EXPECT_NE(failure.message().find(expected), std::string::npos) << failure.message();
    EXPECT_EQ(testing::ReadFile(target), other);
    EXPECT_EQ(testing::FileNames(folder_), std::set<std::string>{target.filename().string()});
}

INSTANTIATE_TEST_SUITE_P(Cases, AtTheCommit,
                         ::testing::Values(CommitCase{"ArchiveReplaced", true, false},
                                           CommitCase{"ArchiveWrittenInPlace", true, true},
                                           CommitCase{"FontFileReplaced", false, false},
                                           CommitCase{"FontFileWrittenInPlace", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the file system has no exchange, the save commits with a rename after its checks, and
// what it leaves is the same: the new file, durable, and for an archive its backup.
TEST_F(Durability, WithoutAnExchangeTheSaveRenames) {
    const std::filesystem::path archive = folder_ / "ress.hqr";
    const std::filesystem::path font = folder_ / "font.ldc";
    const testing::Bytes former =
        testing::BuildArchive({testing::TestEntry{testing::SampleBytes(300, 1)},
                               testing::TestEntry{testing::SampleBytes(10, 2)}});
    ASSERT_TRUE(testing::WriteFile(archive, former));
    ASSERT_TRUE(testing::WriteFile(font, former));
    refuseExchange = true;
    const auto saved = SaveFontToArchive(archive, testing::SampleFont(2), {});
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(testing::ReadFile(saved.value()), former);
    ASSERT_TRUE(SaveFontFile(font, testing::SampleFont(2)).ok());
    EXPECT_EQ(testing::ReadFile(font), EncodeFont(testing::SampleFont(2)).value());
    EXPECT_EQ(CheckEveryRenameIsDurable(), (std::vector{archive, font}));
    EXPECT_EQ(testing::FileNames(folder_),
              (std::set<std::string>{"font.ldc", "ress.hqr", saved->filename().string()}));
}

// Permissions the new file could not be given are named in the notes, not dropped silently.
TEST_F(Durability, PermissionsThatCouldNotBeKeptAreNoted) {
    const std::filesystem::path font = folder_ / "font.ldc";
    ASSERT_TRUE(testing::WriteFile(font, testing::BytesOf("former")));
    chmod(font.c_str(), 0644);
    refuseChmod = true;
    SaveNotes notes;
    ASSERT_TRUE(SaveBytes(font, testing::BytesOf("new"), &notes).ok());
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(
        notes[0],
        font.string() + " has the permissions 0600 now: its permissions 0644 could not be kept");
}

}  // namespace
}  // namespace orvex
