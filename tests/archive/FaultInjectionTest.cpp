// Saving the font into the game's archive when the disk says no: a read-only archive, a folder
// that cannot be written, a disk that fills up while the font, the backup or the rebuilt
// archive is written, an archive that vanishes before the rebuild. Each time the save fails
// with the system's reason, the archive keeps its bytes, and neither a backup (the save did
// not happen) nor a temporary file is left.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/file.h>

#include <array>
#include <chrono>
#include <iostream>
#include <optional>
#include <set>
#include <thread>

#include "archive/ArchiveFiles.h"
#include "archive/ArchiveLock.h"
#include "archive/FontEntry.h"
#include "base/SaveFile.h"
#include "support/ArchiveBuilder.h"
#include "support/FaultInjection.h"
#include "support/Files.h"
#include "support/SampleFont.h"
#include "support/ScratchTest.h"

namespace orvex {
namespace {

using testing::Bytes;
using testing::TestEntry;

enum class Fault {
    ReadOnlyArchive,
    FolderThatCannotBeWritten,
    ArchiveThatNobodyMayChange,
    FullWhileWritingTheFont,
    FullWhileMakingTheBackup,
    FullWhileRebuilding,
    ArchiveVanishesBeforeTheRebuild,
};

struct FaultCase {
    const char* name;
    Fault fault;
    ErrorKind reason;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

// Removes the archive once the font is being written: after the dialog, before the rebuild.
class VanishingArchive final : public FontWriteProgress {
public:
    explicit VanishingArchive(std::filesystem::path archive) : archive_(std::move(archive)) {}
    void SetMin(float) override {}
    void SetMax(float) override {}
    void SetValue(float) override { std::filesystem::remove(archive_); }

private:
    std::filesystem::path archive_;
};

class ArchiveSaveFault : public testing::ScratchTest,
                         public ::testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        game_ = folder_ / "game";
        temp_ = folder_ / "temp";
        std::filesystem::create_directories(game_);
        std::filesystem::create_directories(temp_);
        for (const auto& folder : {folder_, game_, temp_}) chmod(folder.c_str(), 0777);
        // A short font entry, so that the rebuilt archive is longer than the former one.
        former_ = testing::BuildArchive({TestEntry{testing::SampleBytes(300, 1)},
                                         TestEntry{testing::SampleBytes(10, 2)}, std::nullopt,
                                         TestEntry{testing::SampleBytes(20000, 3), 2}});
        archive_ = game_ / "ress.hqr";
        testing::WriteFile(archive_, former_);
        font_ = testing::SampleFont(4);
        fontLength_ = EncodeFont(font_).value().size();
    }
    void TearDown() override {
        chmod(game_.c_str(), 0777);
        ScratchTest::TearDown();
    }

    Result<std::filesystem::path> Save(FontWriteProgress* progress = nullptr) {
        const std::filesystem::path temps[] = {temp_};
        return SaveFontToArchive(archive_, font_, temps, progress);
    }
    Result<std::filesystem::path> SaveWithLimit(std::size_t bytes) {
        testing::FileSizeLimit limit(bytes);
        EXPECT_TRUE(limit.active());
        return Save();
    }
    Result<std::filesystem::path> SaveUnprivileged() {
        testing::Unprivileged user(game_);
        if (!user.active()) return Result<std::filesystem::path>::Fail("skip");
        return Save();
    }

    std::filesystem::path game_, temp_, archive_;
    Bytes former_;
    GlyphTable font_;
    std::size_t fontLength_ = 0;
};

TEST_P(ArchiveSaveFault, FailsAndKeepsTheArchive) {
    const FaultCase& c = GetParam();
    const std::size_t rebuiltLength = former_.size() + fontLength_ - 10;
    Result<std::filesystem::path> saved = Result<std::filesystem::path>::Fail("not run");
    switch (c.fault) {
        case Fault::ReadOnlyArchive:
            chmod(archive_.c_str(), 0444);
            saved = SaveUnprivileged();
            break;
        case Fault::FolderThatCannotBeWritten:
            chmod(archive_.c_str(), 0666);
            chmod(game_.c_str(), 0555);
            saved = SaveUnprivileged();
            break;
        case Fault::ArchiveThatNobodyMayChange: {
            testing::Immutable locked(archive_);
            if (!locked.active()) GTEST_SKIP() << "this file system keeps no immutable attribute";
            saved = Save();
            break;
        }
        case Fault::FullWhileWritingTheFont:
            saved = SaveWithLimit(fontLength_ / 2);
            break;
        case Fault::FullWhileMakingTheBackup:
            ASSERT_GT(former_.size() / 2, fontLength_);
            saved = SaveWithLimit(former_.size() / 2);
            break;
        case Fault::FullWhileRebuilding:
            saved = SaveWithLimit((former_.size() + rebuiltLength) / 2);
            break;
        case Fault::ArchiveVanishesBeforeTheRebuild: {
            VanishingArchive vanishing(archive_);
            saved = Save(&vanishing);
            break;
        }
    }
    if (!saved.ok() && saved.error() == "skip")
        GTEST_SKIP() << "no unprivileged user can reach " << game_;

    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.kind(), c.reason) << saved.error();
    std::cout << "    the user is told: " << saved.error() << "\n";
    EXPECT_TRUE(std::filesystem::is_empty(temp_));
    const std::set<std::string> names = testing::FileNames(game_);
    if (c.fault == Fault::ArchiveVanishesBeforeTheRebuild) {
        EXPECT_TRUE(names.empty()) << "nothing is made in the archive's place";
        return;
    }
    EXPECT_TRUE(ArchiveUnchangedAfter(saved.failure()));
    EXPECT_EQ(testing::ReadFile(archive_), former_);
    EXPECT_EQ(names, std::set<std::string>{"ress.hqr"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveSaveFault,
    ::testing::Values(
        FaultCase{"ReadOnlyArchive", Fault::ReadOnlyArchive, ErrorKind::PermissionDenied},
        FaultCase{"FolderThatCannotBeWritten", Fault::FolderThatCannotBeWritten,
                  ErrorKind::PermissionDenied},
        FaultCase{"ArchiveThatNobodyMayChange", Fault::ArchiveThatNobodyMayChange,
                  ErrorKind::PermissionDenied},
        FaultCase{"FullWhileWritingTheFont", Fault::FullWhileWritingTheFont, ErrorKind::NoSpace},
        FaultCase{"FullWhileMakingTheBackup", Fault::FullWhileMakingTheBackup, ErrorKind::NoSpace},
        FaultCase{"FullWhileRebuilding", Fault::FullWhileRebuilding, ErrorKind::NoSpace},
        FaultCase{"ArchiveVanishesBeforeTheRebuild", Fault::ArchiveVanishesBeforeTheRebuild,
                  ErrorKind::NotFound}),
    [](const auto& info) { return std::string(info.param.name); });

// What a save that went well leaves: the rebuilt archive and one new backup of the former one.
class ArchiveSaveCases : public ArchiveSaveFault {
protected:
    void ExpectSaved(const Result<std::filesystem::path>& saved,
                     const std::filesystem::path& archive) {
        ASSERT_TRUE(saved.ok()) << saved.error();
        const Result<GlyphTable> font = LoadFontFromArchive(archive, std::array{temp_});
        ASSERT_TRUE(font.ok()) << font.error();
        EXPECT_TRUE(testing::SameFont(font.value(), font_));
        EXPECT_EQ(testing::ReadFile(saved.value()), former_);
        EXPECT_EQ(saved.value().parent_path(), FollowLinks(archive)->parent_path());
        EXPECT_TRUE(std::filesystem::is_empty(temp_));
    }
};

// The longest archive names whose backup name still fits the file system save; a longer one
// is refused before anything is written, since it could have no backup.
TEST_F(ArchiveSaveCases, LongestNamesWithABackupSaveAndLongerOnesAreRefused) {
    std::filesystem::remove(archive_);
    for (const std::size_t length : {241, 247}) {
        const std::filesystem::path archive = game_ / std::string(length - 4, 'r').append(".hqr");
        ASSERT_TRUE(testing::WriteFile(archive, former_));
        const auto saved = SaveFontToArchive(archive, font_, std::array{temp_});
        ExpectSaved(saved, archive);
        EXPECT_EQ(testing::FileNames(game_),
                  (std::set<std::string>{archive.filename().string(), saved->filename().string()}));
        std::filesystem::remove(archive);
        std::filesystem::remove(saved.value());
    }
    const std::filesystem::path tooLong = game_ / std::string(246, 'r').append(".hqr");
    ASSERT_TRUE(testing::WriteFile(tooLong, former_));
    const auto refused = SaveFontToArchive(tooLong, font_, std::array{temp_});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.kind(), ErrorKind::NameTooLong) << refused.error();
    EXPECT_EQ(testing::ReadFile(tooLong), former_);
    EXPECT_EQ(testing::FileNames(game_), std::set<std::string>{tooLong.filename().string()});
}

// A save through a link rebuilds the file it points to and keeps the link; the backup lies
// beside the archive's file.
TEST_F(ArchiveSaveCases, SaveThroughALinkWritesItsTargetAndKeepsTheLink) {
    const std::filesystem::path data = folder_ / "data";
    std::filesystem::create_directory(data);
    std::filesystem::rename(archive_, data / "ress.hqr");
    std::filesystem::create_symlink("../data/ress.hqr", archive_);
    const auto saved = Save();
    ExpectSaved(saved, archive_);
    EXPECT_TRUE(std::filesystem::is_symlink(archive_));
    EXPECT_EQ(testing::FileNames(game_), std::set<std::string>{"ress.hqr"});
    EXPECT_EQ(testing::FileNames(data),
              (std::set<std::string>{"ress.hqr", saved->filename().string()}));
}

// While another program saves into the archive, a save waits for it, and refuses, naming the
// archive and changing nothing, when it does not end in time. A save into another archive of
// the same folder does not wait.
TEST_F(ArchiveSaveCases, SaveWhileAnotherSaveHoldsTheArchiveIsRefused) {
    constexpr std::chrono::milliseconds wait{50};
    const std::filesystem::path other = game_ / "other.hqr";
    ASSERT_TRUE(testing::WriteFile(other, former_));
    const int otherSave = open(archive_.c_str(), O_RDONLY);
    ASSERT_GE(otherSave, 0);
    ASSERT_EQ(flock(otherSave, LOCK_EX), 0);
    const auto started = std::chrono::steady_clock::now();
    const auto refused = SaveFontToArchive(archive_, font_, std::array{temp_}, nullptr, wait);
    const auto waited = std::chrono::steady_clock::now() - started;
    const auto beside = SaveFontToArchive(other, font_, std::array{temp_}, nullptr, wait);
    close(otherSave);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.kind(), ErrorKind::Busy);
    EXPECT_NE(refused.error().find("saving into " + archive_.string()), std::string::npos)
        << refused.error();
    EXPECT_GE(waited, wait);
    EXPECT_EQ(testing::ReadFile(archive_), former_);
    ASSERT_TRUE(beside.ok()) << beside.error();
    EXPECT_EQ(testing::FileNames(game_),
              (std::set<std::string>{"ress.hqr", "other.hqr", beside->filename().string()}));
    EXPECT_TRUE(std::filesystem::is_empty(temp_));
}

// Two saves into one archive at once take turns: each rebuild starts from what the other
// left, so both fonts went in, one after the other, each with its backup.
TEST_F(ArchiveSaveCases, TwoSavesAtOnceTakeTurns) {
    const GlyphTable fonts[] = {testing::SampleFont(6), testing::SampleFont(7)};
    std::optional<Result<std::filesystem::path>> saved[2];
    {
        std::jthread first(
            [&] { saved[0] = SaveFontToArchive(archive_, fonts[0], std::array{temp_}); });
        std::jthread second(
            [&] { saved[1] = SaveFontToArchive(archive_, fonts[1], std::array{temp_}); });
    }
    ASSERT_TRUE(saved[0]->ok()) << saved[0]->error();
    ASSERT_TRUE(saved[1]->ok()) << saved[1]->error();
    const Bytes backups[] = {testing::ReadFile(saved[0]->value()),
                             testing::ReadFile(saved[1]->value())};
    // The save that went first found the former archive; the other found its result.
    const int firstToSave = backups[0] == former_ ? 0 : 1;
    ASSERT_EQ(backups[firstToSave], former_);
    const auto afterFirst = LoadFontFromArchive(saved[1 - firstToSave]->value(), std::array{temp_});
    ASSERT_TRUE(afterFirst.ok()) << afterFirst.error();
    EXPECT_TRUE(testing::SameFont(afterFirst.value(), fonts[firstToSave]));
    const auto last = LoadFontFromArchive(archive_, std::array{temp_});
    ASSERT_TRUE(last.ok()) << last.error();
    EXPECT_TRUE(testing::SameFont(last.value(), fonts[1 - firstToSave]));
    EXPECT_EQ(testing::FileNames(game_).size(), 3u);
}

// What crashed saves left is removed by the next save: the archive's hidden working files and
// those of a backup copy that no live save holds, and a backup that is still a second name of
// the archive (a save killed between keeping it and the commit). Nothing is removed by its
// name alone: a working file that a live save holds (its lock taken), files of other names, a
// backup that is a file of its own, and every file in the temporary folder stay, old fonts
// of temporary names too (a user's own files can look like that).
TEST_F(ArchiveSaveCases, LeftoversOfCrashedSavesAreRemoved) {
    const Bytes partial = testing::SampleBytes(5000, 8);
    for (const char* name :
         {".ress.hqr.abcdefgh.tmp", ".ress.hqr.qrs.bak.abcdefgh.tmp", ".ress.hqr.livesave.tmp",
          ".ress.hqr.abcdefgh.new", ".ress.hqr.notes", "ress.hqr.abc.txt", "ress.hqr.own.bak"})
        ASSERT_TRUE(testing::WriteFile(game_ / name, partial));
    std::filesystem::create_hard_link(archive_, game_ / "ress.hqr.lnk.bak");
    const int live = open((game_ / ".ress.hqr.livesave.tmp").c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    const auto longAgo = std::filesystem::file_time_type::clock::now() - 2 * kStaleAge;
    const std::set<std::string> temps{"oldfontx.tmp", "oldemtpy.tmp", ".oldfontx.tmp.abcdefgh.tmp"};
    for (const std::string& name : temps) {
        ASSERT_TRUE(testing::WriteFile(temp_ / name, name.find("emtpy") != std::string::npos
                                                         ? Bytes{}
                                                         : testing::SampleFontBytes(2)));
        std::filesystem::last_write_time(temp_ / name, longAgo);
    }

    const auto saved = Save();
    close(live);
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(testing::ReadFile(saved.value()), former_);
    std::set<std::string> names = testing::FileNames(game_);
    names.erase(saved->filename().string());
    EXPECT_EQ(names, (std::set<std::string>{".ress.hqr.abcdefgh.new", ".ress.hqr.livesave.tmp",
                                            ".ress.hqr.notes", "ress.hqr", "ress.hqr.abc.txt",
                                            "ress.hqr.own.bak"}));
    EXPECT_EQ(testing::FileNames(temp_), temps);
}

// A pipe chosen as the archive used to keep both commands waiting for a writer for ever.
TEST_F(ArchiveSaveFault, PipeAsTheArchiveIsRefusedAtOnce) {
    std::filesystem::remove(archive_);
    ASSERT_EQ(mkfifo(archive_.c_str(), 0666), 0);
    const std::filesystem::path temps[] = {temp_};
    alarm(20);  // a command that waits ends the test instead of hanging it
    auto opened = LoadFontFromArchive(archive_, temps);
    auto saved = Save();
    alarm(0);
    for (const std::string& error : {opened.error(), saved.error()})
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(opened.ok() || saved.ok());
    EXPECT_TRUE(std::filesystem::is_fifo(archive_));
    EXPECT_EQ(testing::FileNames(game_), std::set<std::string>{"ress.hqr"});
    EXPECT_TRUE(std::filesystem::is_empty(temp_));
}

// A real full disk: room for the archive and its backup, not for the rebuilt archive.
TEST_F(ArchiveSaveFault, SmallFileSystemThatFillsUpKeepsTheArchiveAndNothingElse) {
    const std::filesystem::path disk = folder_ / "disk";
    std::filesystem::create_directory(disk);
    const std::size_t pages = (former_.size() + 4095) / 4096;
    // Room for the archive and a little more: the rebuilt archive cannot be written in full.
    const auto report = testing::InSmallFileSystem(disk, (pages + 1) * 4096, [&] {
        const std::filesystem::path archive = disk / "ress.hqr";
        testing::WriteFile(archive, former_);
        const std::filesystem::path temps[] = {temp_};
        auto saved = SaveFontToArchive(archive, font_, temps);
        std::string problems;
        if (saved.ok()) problems += "the save succeeded\n";
        if (saved.ok() || saved.kind() != ErrorKind::NoSpace)
            problems += "the reason is \"" + saved.error() + "\"\n";
        if (testing::ReadFile(archive) != former_) problems += "the archive changed\n";
        if (testing::FileNames(disk) != std::set<std::string>{"ress.hqr"})
            problems += "more than the archive is left\n";
        if (!std::filesystem::is_empty(temp_)) problems += "a temporary file is left\n";
        std::cout << "    the user is told: " << saved.error() << std::endl;
        return problems;
    });
    if (!report) GTEST_SKIP() << "this machine lets no test mount a file system of its own";
    EXPECT_EQ(*report, "");
}

}  // namespace
}  // namespace orvex
