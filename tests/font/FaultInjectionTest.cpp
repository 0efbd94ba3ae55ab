// Saving a font file when the disk says no: a folder that cannot be written, a disk that fills
// up part-way. Each time the save must fail with the kind of the system's reason, naming the
// file, keep the former file byte for byte and leave no temporary file behind. And saving
// where names are long or are links.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <ostream>
#include <set>

#include "font/FontFile.h"
#include "support/FaultInjection.h"
#include "support/Files.h"

namespace orvex {
namespace {

using testing::Bytes;

// Every glyph 12 x 12 with a checked picture: a font file of about 25 KB, larger than the
// writer's buffer, so that a write fails in the middle of the file.
GlyphTable LargeFont() {
    GlyphTable table;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        Glyph& glyph = table[code];
        glyph.Width = glyph.Height = 12;
        glyph.Pixels = PixelGrid(12, 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                if ((x + y + code) % 3 == 0) glyph.Pixels.Set(x, y, PixelGrid::kInk);
    }
    return table;
}

// The blank font: 2052 bytes, which the writer still holds in its buffer when it closes.
GlyphTable SmallFont() {
    GlyphTable table;
    table.MakeBlank();
    return table;
}

// The former font file, in a folder of its own that anyone may enter.
class FontSaveFault : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testing::MakeScratchFolder("font-fault");
        ASSERT_FALSE(root_.empty());
        folder_ = root_ / "fonts";
        std::filesystem::create_directory(folder_);
        chmod(root_.c_str(), 0777);
        chmod(folder_.c_str(), 0777);
        former_ = EncodeFont(SampleFormerFont()).value();
        testing::WriteFile(file(), former_);
    }
    void TearDown() override {
        chmod(folder_.c_str(), 0777);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    static GlyphTable SampleFormerFont() {
        GlyphTable table;
        table['A'].Width = table['A'].Height = 2;
        table['A'].Pixels = PixelGrid(2, 2);
        table['A'].Pixels.Set(1, 1, PixelGrid::kInk);
        return table;
    }
    std::filesystem::path file() const { return folder_ / "font.ldc"; }

    // What every failed save must leave: the reason, the former file, nothing else.
    void ExpectRefusedKeepingTheFormerFile(const Status& saved, ErrorKind reason) {
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.kind(), reason) << saved.error();
        EXPECT_NE(saved.error().find(file().string()), std::string::npos) << saved.error();
        EXPECT_EQ(testing::ReadFile(file()), former_);
        EXPECT_EQ(testing::FileNames(folder_), std::set<std::string>{"font.ldc"});
        std::cout << "    the user is told: " << saved.error() << "\n";
    }

    std::filesystem::path root_;
    std::filesystem::path folder_;
    Bytes former_;
};

struct FullDisk {
    const char* name;
    GlyphTable (*font)();
    double limitShare;  // the size limit as a share of the new file's length
};

void PrintTo(const FullDisk& c, std::ostream* out) {
    *out << c.name;
}

class FontSaveOnFullDisk : public FontSaveFault, public ::testing::WithParamInterface<FullDisk> {};

TEST_P(FontSaveOnFullDisk, FailsAndKeepsTheFormerFile) {
    const GlyphTable table = GetParam().font();
    const std::size_t length = EncodeFont(table).value().size();
    Status saved;
    {
        testing::FileSizeLimit limit(rlim_t(double(length) * GetParam().limitShare));
        ASSERT_TRUE(limit.active());
        saved = SaveFontFile(file(), table);
    }
    ExpectRefusedKeepingTheFormerFile(saved, ErrorKind::NoSpace);
}

INSTANTIATE_TEST_SUITE_P(Cases, FontSaveOnFullDisk,
                         ::testing::Values(FullDisk{"NoRoomAtAll", LargeFont, 0.0},
                                           FullDisk{"FullHalfWay", LargeFont, 0.5},
                                           FullDisk{"FullAtTheLastByte", LargeFont, 0.9999},
                                           FullDisk{"FullWhenTheBufferIsFlushed", SmallFont, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontSaveFault, FolderThatCannotBeWrittenKeepsTheFormerFile) {
    chmod(file().c_str(), 0666);  // the file may be written, its folder not
    chmod(folder_.c_str(), 0555);
    Status saved;
    {
        testing::Unprivileged user(folder_);
        if (!user.active()) GTEST_SKIP() << "no unprivileged user can reach " << folder_;
        saved = SaveFontFile(file(), LargeFont());
    }
    ExpectRefusedKeepingTheFormerFile(saved, ErrorKind::PermissionDenied);
    // What may not be written is the folder, and the message says so.
    EXPECT_NE(saved.error().find("the folder " + folder_.string() + " may not be written"),
              std::string::npos)
        << saved.error();
}

// A file the user made read-only is refused, as the archive is, even where the folder would
// let a new file take its name.
TEST_F(FontSaveFault, ReadOnlyFileInAWritableFolderIsRefused) {
    chmod(file().c_str(), 0444);
    Status saved;
    {
        testing::Unprivileged user(folder_);
        if (!user.active()) GTEST_SKIP() << "no unprivileged user can reach " << folder_;
        saved = SaveFontFile(file(), LargeFont());
    }
    ExpectRefusedKeepingTheFormerFile(saved, ErrorKind::PermissionDenied);
}

// Saving another user's file as root keeps its owner, group and extended attributes, as an
// edit in place would.
TEST_F(FontSaveFault, SaveKeepsTheOwnerAndTheExtendedAttributes) {
    const char* name = "user.orvex.note";
    const std::string note = "kept";
    if (setxattr(file().c_str(), name, note.data(), note.size(), 0) != 0)
        GTEST_SKIP() << "this file system keeps no extended attributes";
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(file().c_str(), 65534, 65534), 0);
    }
    struct stat former {};
    ASSERT_EQ(stat(file().c_str(), &former), 0);
    SaveNotes notes;
    ASSERT_TRUE(SaveFontFile(file(), SmallFont(), nullptr, &notes).ok());
    EXPECT_TRUE(notes.empty()) << notes.front();  // all was kept, so nothing is said
    struct stat now {};
    ASSERT_EQ(stat(file().c_str(), &now), 0);
    EXPECT_NE(now.st_ino, former.st_ino);  // a new file took the name
    EXPECT_EQ(now.st_uid, former.st_uid);
    EXPECT_EQ(now.st_gid, former.st_gid);
    char value[16] = {};
    const ssize_t length = getxattr(file().c_str(), name, value, sizeof value);
    EXPECT_EQ(std::string(value, std::size_t(std::max<ssize_t>(length, 0))), note);
}

// A user who may write another user's file but may not give a file away saves it as their
// own: the save succeeds and says what it could not keep, an attribute it may read but not set
// included, and keeps what it could.
TEST_F(FontSaveFault, SaveSaysWhatItCouldNotKeep) {
    if (geteuid() != 0) GTEST_SKIP() << "the former file must belong to another user";
    const std::string note = "kept";
    if (setxattr(file().c_str(), "user.orvex.note", note.data(), note.size(), 0) != 0 ||
        setxattr(file().c_str(), "security.orvex.note", note.data(), note.size(), 0) != 0)
        GTEST_SKIP() << "this file system keeps no such extended attributes";
    chmod(file().c_str(), 0666);
    Status saved;
    SaveNotes notes;
    {
        testing::Unprivileged user(folder_);
        if (!user.active()) GTEST_SKIP() << "no unprivileged user can reach " << folder_;
        saved = SaveFontFile(file(), SmallFont(), nullptr, &notes);
    }
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(testing::ReadFile(file()), EncodeFont(SmallFont()).value());
    const std::string name = file().string();
    const group* nobodysGroup = getgrgid(65534);
    const std::string newGroup = nobodysGroup ? nobodysGroup->gr_name : "65534";
    EXPECT_EQ(notes, (SaveNotes{name + " is now owned by you: its owner root could not be kept",
                                name + " is now in the group " + newGroup +
                                    ": its group root could not be kept",
                                name + " lost its extended attribute security.orvex.note: it "
                                       "could not be kept"}));
    char value[16] = {};
    const ssize_t length = getxattr(file().c_str(), "user.orvex.note", value, sizeof value);
    EXPECT_EQ(std::string(value, std::size_t(std::max<ssize_t>(length, 0))), note);
    struct stat now {};
    ASSERT_EQ(stat(file().c_str(), &now), 0);
    EXPECT_EQ(now.st_mode & 07777, 0666u);
}

TEST_F(FontSaveFault, FolderThatNobodyMayChangeKeepsTheFormerFile) {
    Status saved;
    {
        testing::Immutable locked(folder_);
        if (!locked.active()) GTEST_SKIP() << "this file system keeps no immutable attribute";
        saved = SaveFontFile(file(), LargeFont());
    }
    ExpectRefusedKeepingTheFormerFile(saved, ErrorKind::PermissionDenied);
}

TEST_F(FontSaveFault, FolderThatIsAFileFails) {
    const Status saved = SaveFontFile(file() / "font.ldc", LargeFont());
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.kind(), ErrorKind::NotAFile);
    EXPECT_NE(saved.error().find("Not a directory"), std::string::npos) << saved.error();
    EXPECT_EQ(testing::ReadFile(file()), former_);
    EXPECT_EQ(testing::FileNames(folder_), std::set<std::string>{"font.ldc"});
}

// A real full disk: a file system of two pages, the former file taking one of them.
TEST_F(FontSaveFault, SmallFileSystemThatFillsUpKeepsTheFormerFile) {
    const std::filesystem::path disk = root_ / "disk";
    std::filesystem::create_directory(disk);
    const auto report = testing::InSmallFileSystem(disk, 8192, [&] {
        testing::WriteFile(disk / "font.ldc", former_);
        const Status saved = SaveFontFile(disk / "font.ldc", LargeFont());
        std::string problems;
        if (saved.ok()) problems += "the save succeeded\n";
        if (saved.ok() || saved.kind() != ErrorKind::NoSpace)
            problems += "the reason is \"" + saved.error() + "\"\n";
        if (testing::ReadFile(disk / "font.ldc") != former_)
            problems += "the former file changed\n";
        if (testing::FileNames(disk) != std::set<std::string>{"font.ldc"})
            problems += "a stray file is left\n";
        std::cout << "    the user is told: " << saved.error() << std::endl;
        return problems;
    });
    if (!report) GTEST_SKIP() << "this machine lets no test mount a file system of its own";
    EXPECT_EQ(*report, "");
}

// Names up to the longest the file system takes save, over a former file and as a new one;
// the working file beside them then has a short name of its own.
TEST_F(FontSaveFault, LongestFileNamesSave) {
    for (const std::size_t length : {240, 241, 250, 255}) {
        const std::filesystem::path longName =
            folder_ / std::string(length - 4, 'n').append(".ldc");
        ASSERT_TRUE(testing::WriteFile(longName, former_));
        const Status replaced = SaveFontFile(longName, LargeFont());
        ASSERT_TRUE(replaced.ok()) << length << ": " << replaced.error();
        EXPECT_EQ(testing::ReadFile(longName), EncodeFont(LargeFont()).value()) << length;
        std::filesystem::remove(longName);
        const Status made = SaveFontFile(longName, SmallFont());
        ASSERT_TRUE(made.ok()) << length << ": " << made.error();
        EXPECT_EQ(testing::FileNames(folder_),
                  (std::set<std::string>{"font.ldc", longName.filename().string()}));
        std::filesystem::remove(longName);
    }
}

// A save through a link writes the file it points to, wherever that lies, and keeps the link;
// a link to a file not made yet makes that file. The former file's permissions stay.
TEST_F(FontSaveFault, SaveThroughALinkWritesItsTargetAndKeepsTheLink) {
    const std::filesystem::path elsewhere = root_ / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    chmod(file().c_str(), 0640);
    std::filesystem::create_symlink("font.ldc", folder_ / "near.ldc");
    std::filesystem::create_symlink("../elsewhere/far.ldc", folder_ / "far.ldc");

    for (const char* link : {"near.ldc", "far.ldc"}) {
        const Status saved = SaveFontFile(folder_ / link, LargeFont());
        ASSERT_TRUE(saved.ok()) << link << ": " << saved.error();
        EXPECT_TRUE(std::filesystem::is_symlink(folder_ / link)) << link;
        EXPECT_EQ(testing::ReadFile(folder_ / link), EncodeFont(LargeFont()).value()) << link;
    }
    EXPECT_EQ(std::filesystem::status(file()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0640));
    EXPECT_EQ(testing::FileNames(folder_),
              (std::set<std::string>{"far.ldc", "font.ldc", "near.ldc"}));
    EXPECT_EQ(testing::FileNames(elsewhere), std::set<std::string>{"far.ldc"});
}

// A pipe given as a font file used to keep the read waiting for a writer for ever.
TEST_F(FontSaveFault, PipeOrDeviceIsRefusedAtOnce) {
    const std::filesystem::path pipe = folder_ / "font-pipe.ldc";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    for (const std::filesystem::path& path : {pipe, std::filesystem::path("/dev/zero")}) {
        alarm(20);  // a read that waits ends the test instead of hanging it
        auto loaded = LoadFontFile(path);
        alarm(0);
        ASSERT_FALSE(loaded.ok()) << path;
        EXPECT_NE(loaded.error().find("not a regular file"), std::string::npos) << loaded.error();
    }
}

}  // namespace
}  // namespace orvex
