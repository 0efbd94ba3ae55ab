// Saving the font into the game's archive when the disk says no: a read-only archive, a folder
// that cannot be written, a disk that fills up while the font, the backup or the rebuilt
// archive is written, an archive that vanishes before the rebuild. Each time the save fails
// with the system's reason, the archive keeps its bytes, a backup is left only when it is
// complete (and then holds the former archive), and no temporary file is left.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

#include "archive/FontEntry.h"
#include "support/ArchiveBuilder.h"
#include "support/FaultInjection.h"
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
    const char* reason;
    bool backupKept;  // the backup was complete before the fault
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
        if (!user.active()) return Result<std::filesystem::path>::Failure("skip");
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
    Result<std::filesystem::path> saved = Result<std::filesystem::path>::Failure("not run");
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
    EXPECT_NE(saved.error().find(c.reason), std::string::npos) << saved.error();
    std::cout << "    the user is told: " << saved.error() << "\n";
    EXPECT_TRUE(std::filesystem::is_empty(temp_));
    std::set<std::string> names = testing::FileNames(game_);
    if (c.fault == Fault::ArchiveVanishesBeforeTheRebuild) {
        EXPECT_TRUE(names.empty()) << "nothing is made in the archive's place";
        return;
    }
    EXPECT_EQ(testing::ReadFile(archive_), former_);
    ASSERT_EQ(names.erase("ress.hqr"), 1u);
    if (!c.backupKept) {
        EXPECT_TRUE(names.empty()) << *names.begin();
        return;
    }
    ASSERT_EQ(names.size(), 1u);
    const std::string backup = *names.begin();
    EXPECT_TRUE(backup.starts_with("ress.hqr.") && backup.ends_with(".bak")) << backup;
    EXPECT_EQ(testing::ReadFile(game_ / backup), former_);
    // With room to spare the backup becomes a copy of its own, which nothing written to the
    // archive later can change.
    if (c.fault == Fault::FullWhileRebuilding) {
        EXPECT_FALSE(std::filesystem::equivalent(archive_, game_ / backup));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveSaveFault,
    ::testing::Values(
        FaultCase{"ReadOnlyArchive", Fault::ReadOnlyArchive, "Permission denied", false},
        FaultCase{"FolderThatCannotBeWritten", Fault::FolderThatCannotBeWritten,
                  "Permission denied", false},
        FaultCase{"ArchiveThatNobodyMayChange", Fault::ArchiveThatNobodyMayChange,
                  "Operation not permitted", false},
        FaultCase{"FullWhileWritingTheFont", Fault::FullWhileWritingTheFont, "File too large",
                  false},
        // The backup is a second name of the archive's file, which takes no room, so the
        // disk fills up in the rebuild and the backup is kept.
        FaultCase{"FullWhileMakingTheBackup", Fault::FullWhileMakingTheBackup, "File too large",
                  true},
        FaultCase{"FullWhileRebuilding", Fault::FullWhileRebuilding, "File too large", true},
        FaultCase{"ArchiveVanishesBeforeTheRebuild", Fault::ArchiveVanishesBeforeTheRebuild,
                  "No such file or directory", false}),
    [](const auto& info) { return std::string(info.param.name); });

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
TEST_F(ArchiveSaveFault, SmallFileSystemThatFillsUpKeepsTheArchiveAndTheBackup) {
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
        if (saved.error().find("No space left on device") == std::string::npos)
            problems += "the reason is \"" + saved.error() + "\"\n";
        if (testing::ReadFile(archive) != former_) problems += "the archive changed\n";
        std::set<std::string> names = testing::FileNames(disk);
        names.erase("ress.hqr");
        if (names.size() != 1 || testing::ReadFile(disk / *names.begin()) != former_)
            problems += "there is not one complete backup beside the archive\n";
        if (!std::filesystem::is_empty(temp_)) problems += "a temporary file is left\n";
        std::cout << "    the user is told: " << saved.error() << std::endl;
        return problems;
    });
    if (!report) GTEST_SKIP() << "this machine lets no test mount a file system of its own";
    EXPECT_EQ(*report, "");
}

}  // namespace
}  // namespace orvex
