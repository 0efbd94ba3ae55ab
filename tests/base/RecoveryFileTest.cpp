// A window's recovery file: written whole, held by a lock while its window runs, found as
// left over once nothing holds it.
#include "base/RecoveryFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/FileIdentity.h"
#include "support/ScratchTest.h"

namespace orvex {
namespace {

using testing::Bytes;

class RecoveryFileTest : public testing::ScratchTest {
protected:
    std::filesystem::path Folder() const { return folder_ / "state" / "recovery"; }
};

TEST_F(RecoveryFileTest, KeepsItsFileWhileHeldAndIsFoundOnceLetGo) {
    std::filesystem::path kept;
    {
        Result<RecoveryFile> file = RecoveryFile::Create(Folder());
        ASSERT_TRUE(file.ok()) << file.error();
        kept = file->path();
        struct stat folder {};
        ASSERT_EQ(stat(Folder().c_str(), &folder), 0);
        EXPECT_EQ(folder.st_mode & 0777, 0700u);
        ASSERT_TRUE(file->Write(testing::BytesOf("first")).ok());
        ASSERT_TRUE(file->Write(testing::BytesOf("second")).ok());
        EXPECT_EQ(file->Read().value(), testing::BytesOf("second"));
        // While it is held, no other look finds it left over.
        EXPECT_TRUE(RecoveryFile::FindLeftOver(Folder()).empty());
    }
    // The window is gone, its file stays.
    std::vector<RecoveryFile> left = RecoveryFile::FindLeftOver(Folder());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().path(), kept);
    EXPECT_EQ(left.front().Read().value(), testing::BytesOf("second"));
    // Taken by one look, it is not found by a second one meanwhile.
    EXPECT_TRUE(RecoveryFile::FindLeftOver(Folder()).empty());
    ASSERT_TRUE(left.front().Remove().ok());
    left.clear();
    EXPECT_TRUE(testing::FileNames(Folder()).empty());
}

TEST_F(RecoveryFileTest, ARemovedFileTakesItsNameAlong) {
    {
        Result<RecoveryFile> file = RecoveryFile::Create(Folder());
        ASSERT_TRUE(file.ok()) << file.error();
        ASSERT_TRUE(file->Write(testing::BytesOf("changes")).ok());
        ASSERT_TRUE(file->Remove().ok());
        ASSERT_TRUE(file->Remove().ok());  // removing twice is no failure
    }
    EXPECT_TRUE(testing::FileNames(Folder()).empty());
    EXPECT_TRUE(RecoveryFile::FindLeftOver(Folder()).empty());
}

// Several windows keep several files; a file left without its lock file counts as left over
// and its name is never given to a new window.
TEST_F(RecoveryFileTest, SeveralWindowsKeepSeveralFiles) {
    std::vector<RecoveryFile> windows;
    for (int i = 0; i < 3; ++i) {
        Result<RecoveryFile> file = RecoveryFile::Create(Folder());
        ASSERT_TRUE(file.ok()) << file.error();
        ASSERT_TRUE(file->Write(testing::BytesOf("window " + std::to_string(i))).ok());
        windows.push_back(std::move(file).value());
    }
    EXPECT_EQ(testing::FileNames(Folder()).size(), 6u);
    const std::filesystem::path first = windows.front().path();
    windows.erase(windows.begin());
    std::filesystem::remove(std::filesystem::path(first).replace_extension(".lock"));
    std::vector<RecoveryFile> left = RecoveryFile::FindLeftOver(Folder());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().path(), first);
    for (const RecoveryFile& window : windows) EXPECT_NE(window.path(), first);
}

// Where the desktop knows no state folder, nothing goes to wherever the program runs.
TEST_F(RecoveryFileTest, NeedsAFolderOfItsOwn) {
    Result<RecoveryFile> file = RecoveryFile::Create("recovery");
    ASSERT_FALSE(file.ok());
    EXPECT_EQ(file.error(), "no folder is known for recovery files");
    EXPECT_FALSE(std::filesystem::exists("recovery"));
    EXPECT_TRUE(RecoveryFile::FindLeftOver("").empty());
}

TEST_F(RecoveryFileTest, TheLastWrittenComesFirst) {
    std::vector<std::filesystem::path> written;
    for (int i = 0; i < 3; ++i) {
        Result<RecoveryFile> file = RecoveryFile::Create(Folder());
        ASSERT_TRUE(file.ok()) << file.error();
        ASSERT_TRUE(file->Write(testing::BytesOf("x")).ok());
        const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(3 - i);
        std::filesystem::last_write_time(file->path(), when);
        written.push_back(file->path());
    }
    std::vector<RecoveryFile> left = RecoveryFile::FindLeftOver(Folder());
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].path(), written[2]);
    EXPECT_EQ(left[2].path(), written[0]);
}

// The stamp follows every write and replacement; the hash is SHA-256.
TEST(FileIdentityTest, StampAndHashFollowTheFile) {
    const std::filesystem::path folder = testing::MakeScratchFolder("identity");
    const std::filesystem::path file = folder / "font.ldc";
    ASSERT_TRUE(testing::WriteFile(file, testing::BytesOf("abc")));
    const FileStamp first = StampOfPath(file).value();
    EXPECT_EQ(first.size, 3);
    EXPECT_EQ(HexOf(HashBytes(testing::BytesOf("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(HashFromHex(HexOf(HashBytes(testing::BytesOf("abc")))),
              HashBytes(testing::BytesOf("abc")));
    EXPECT_FALSE(HashFromHex("ba78"));
    EXPECT_FALSE(HashFromHex(std::string(64, 'g')));

    ASSERT_TRUE(testing::WriteFile(folder / "new", testing::BytesOf("abc")));
    std::filesystem::rename(folder / "new", file);
    EXPECT_NE(StampOfPath(file), first);
    std::filesystem::remove(file);
    EXPECT_FALSE(StampOfPath(file));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orvex
